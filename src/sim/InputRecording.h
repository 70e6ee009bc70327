#pragma once
// An input recording: what a level was started from and, frame by frame, how
// long the frame was and what the controls did, so that the level can be played
// again exactly (a bug report, a designer's question about one run).
//
// The file is text. The first line names the format and its version, the
// second is the header as one JSON object, then the frame count, then one line
// per run of identical frames, then the world's hash at the end:
//
//   kerbfist recording 1
//   {"game_version":"0.1.0","source":"sim","seed":1,"level":1,...}
//   events 2                         what the desktop did besides the controls
//   3 screen 1280 720                before frame 3 the canvas took this size
//   912 click Canvas/HUD/Pause       before frame 912 this button was clicked
//   frames 2382
//   61 0.016666668 0 0 0 0 0        repeat, seconds, held, pressed, released, two axes
//   1 0.016666668 20 20 0 0 -1      keys as bit masks over the game's keys, in hex
//   ...
//   end 5a1c0e9d3b2f7781
//
// Reading never trusts the file: a damaged header, a frame line that does not
// read, or fewer frames than announced give a message naming what is wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/InputFrame.h"
#include "platform/storage/StoredValue.h"

namespace kf {

inline constexpr int kRecordingFormatVersion = 1;

struct RecordingHeader {
  std::string gameVersion;
  std::string source = "sim";  // "sim" or "play"
  std::uint64_t seed = 1;
  int level = 1;
  bool tutorial = false;
  int difficulty = 1;
  int fighter = 0;
  std::string fighterTemplate = "fighters/Lumberjack";
  std::string skill;  // the autopilot's, when it played; empty for a person
  float maxSeconds = 600;
  std::vector<StoredEntry> protectedValues;  // both stores as the run started
  std::vector<StoredEntry> plainValues;
  std::vector<std::pair<std::string, std::string>> remoteValues;  // KEY, VALUE
  // The data directory's files that set the outside services (ads, network,
  // remote tuning), NAME relative to the folder and TEXT, as the run found them.
  std::vector<std::pair<std::string, std::string>> settingFiles;
};

// One world frame: its seconds (as the clock gave them) and the input layer's
// state in it (all up and at rest when nobody read the controls).
struct RecordedFrame {
  float seconds = 0;
  InputFrame input;
};

// What the desktop did to the game between two frames besides the controls:
// the canvas took another size (the street's scrolling limits follow the
// camera), a button was clicked, the window went to the background or came back.
struct RecordedEvent {
  enum class Kind { Screen, Click, Pause, Resume };
  long frame = 0;  // the frame it comes before
  Kind kind = Kind::Screen;
  int width = 0;  // Screen, in pixels
  int height = 0;
  std::string button;  // Click: the button's object path, "Canvas/PausePanel/Resume"
};

// Identical frames in a row, kept once: a level is mostly stretches of them.
struct FrameRun {
  long count = 0;
  RecordedFrame frame;
};

struct InputRecording {
  RecordingHeader header;
  std::vector<RecordedEvent> events;  // in frame order
  std::vector<FrameRun> runs;
  long frameCount = 0;
  std::optional<std::uint64_t> endHash;  // absent while recording

  void Append(const RecordedFrame& frame);
};

std::string WriteRecording(const InputRecording& recording);

// The recording in `text`, or what is wrong with it.
struct RecordingRead {
  std::optional<InputRecording> recording;
  std::string error;
};
RecordingRead ReadRecording(std::string_view text);

// "0123abcd…": sixteen hex digits, as the file and the replay print it.
std::string HashText(std::uint64_t hash);

}  // namespace kf
