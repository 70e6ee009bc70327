#pragma once
// The game in a window: the level scene on the machine's clock, drawn every
// frame (world, then screens), with the keyboard, mouse and gamepad working
// the controls. It only changes the game through the input layer, the
// application's notices (pause and resume when the window loses and regains
// focus), the pause button and quitting.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "desktop/ControlsFile.h"
#include "desktop/DesktopWindow.h"
#include "platform/scene/Object.h"
#include "platform/services/AdMediationSettings.h"
#include "sim/LevelLaunch.h"

namespace kf {

class Application;
class EventPlayer;
class RecordingClock;
struct InputRecording;
class Button;
class VTrackingManager;
class AdMediationService;
class AdOnScreen;
class Clock;
class DeviceInput;
class GamePlayManager;
class DesktopSystemBridge;
class Input;
class MixerAudioBackEnd;
class MouseFinger;
class ScreenView;
class World;
class WorldView;

struct PlayOptions {
  // The game starts as a phone starts it, at the first scene (the splash,
  // then the main menu); else straight in `level`.
  bool firstScene = false;
  LevelChoice level;
  bool autopilot = false;
  std::string skill = "average";
  std::uint64_t seed = 1;
  WindowOptions window;
  long frames = 0;                     // 0: until the player quits
  std::filesystem::path screenshot;    // written after the last frame, when given
  std::filesystem::path controlsFile;  // empty: the default keys
  bool sound = true;
  // The ad service the game's ad manager asks; none: every ad goes unfilled.
  // The window has no analytics service whose check would start the ads, so
  // they start with the game.
  AdMediationService* ads = nullptr;
  // How long that service keeps each kind of ad on screen, for the card the
  // window shows meanwhile.
  AdMediationSettings adSettings = AdMediationSettings::Defaults();
  bool fixedStep = false;  // frames of 1/60 s instead of the real clock (tests)
  // Filled with the level as it is played, up to its win or game over (or the
  // quit): its start, every frame's seconds and controls, the clicks, pauses
  // and canvas sizes, and the world's hash at the end.
  InputRecording* record = nullptr;
  // Played instead of the devices: its seconds, controls and events, frame by frame.
  const InputRecording* replay = nullptr;
};

struct FrameFigures {
  int drawCalls = 0;
};

class DesktopGame {
 public:
  explicit DesktopGame(const PlayOptions& options);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // The window is open and the first scene or the level stands; otherwise why not was logged.
  bool ready() const { return ready_; }
  // Frames until the player quits or the frame limit; 0 when all went well.
  int Run();
  // One frame: the devices' events, the world's frame, the picture.
  void Frame();
  bool quitting() const;
  // The picture of the world as it stands now (drawn again, not yet shown).
  Picture DrawAndRead();

  World& world() { return *world_; }
  // The level scene's manager; null while no level scene stands.
  GamePlayManager* level();
  DesktopWindow& window() { return *window_; }
  DesktopSystemBridge& bridge() { return *bridge_; }
  const FrameFigures& figures() const { return figures_; }
  // Ends the recording where the game now stands, when it has not ended yet.
  void FinishRecording();

 private:
  void HandleEvents();
  void HandleKey(int sdlKey, bool down, bool repeat);
  void HandleMouse(int x, int y, bool down, bool up);
  void HandlePadButton(int button, bool down);
  void HandlePadStick(int axis, int value);
  void ClickPauseButton();
  void AttachDevices();
  bool StartFirstScene();
  bool StartLevel();
  // After a scene change: the new level, handed to the autopilot when it plays.
  void FollowLevel();
  void Draw();
  void StartRecording();
  void RecordFrame();
  void RecordEvent(int kind, int width = 0, int height = 0, const std::string& button = {});
  bool Click(Button& button);
  void SetPaused(bool paused);
  // While an ad covers the window, the controls held let go once.
  void FollowAd();

  PlayOptions options_;
  // Made before the level as the game's first scene makes it, so that the
  // level plays with the remote tuning's shipped defaults.
  std::unique_ptr<VTrackingManager> tuning_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<MixerAudioBackEnd> audio_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<RecordingClock> recordingClock_;  // around clock_ while recording
  std::unique_ptr<Application> app_;
  std::unique_ptr<EventPlayer> events_;  // a replay's clicks, pauses and sizes
  std::unique_ptr<WorldView> worldView_;
  std::unique_ptr<ScreenView> screenView_;
  std::unique_ptr<DeviceInput> devices_;
  std::unique_ptr<MouseFinger> finger_;
  std::unique_ptr<DesktopSystemBridge> bridge_;
  // Between the game's ad manager and the service: the ad on screen, drawn as a card.
  std::unique_ptr<AdOnScreen> adOnScreen_;
  bool adShown_ = false;  // the card stood at the last frame
  KeyBindings bindings_;
  // The running level; a restart or the next level brings a new one.
  Handle<GamePlayManager> level_;
  bool ready_ = false;
  Input* attachedInput_ = nullptr;
  void* gamepad_ = nullptr;
  bool inBackground_ = false;  // the pause notice went out for a lost focus
  FrameFigures figures_;
  long frame_ = 0;
  bool recording_ = false;
};

}  // namespace kf
