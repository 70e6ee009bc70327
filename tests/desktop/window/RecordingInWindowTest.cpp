// A level played in the window on the machine's clock, with keys, a click of
// the pause button and a trip to the background, recorded, and played again
// from the recording alone: headless and in the window, to the same hash.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/window/WindowTestSupport.h"
#include "sim/HeadlessLevelRun.h"
#include "sim/InputRecording.h"
#include "sim/WorldHash.h"

namespace kf::test {
namespace {

void Push(SDL_Event event) { SDL_PushEvent(&event); }

void Key(SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  Push(event);
}

void Focus(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  Push(event);
}

void Frames(DesktopGame& game, int frames) {
  for (int i = 0; i < frames; ++i) game.Frame();
}

bool Has(const InputRecording& recording, RecordedEvent::Kind kind) {
  return std::ranges::any_of(recording.events,
                             [kind](const RecordedEvent& event) { return event.kind == kind; });
}

TEST(WindowRecording, PlayInTheWindowReplaysHeadlessAndInTheWindowToTheSameHash) {
  Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
  DataFunctions::UseInMemoryStores();
  InputRecording recording;
  PlayOptions options;  // the machine's clock: frames as long as they happen to be
  options.window.vsync = false;
  options.sound = false;
  options.record = &recording;
  options.window.width =
      1024;  // not the street camera's own 16:9, so the canvas takes another size
  options.window.height = 768;
  {
    DesktopGame game(options);
    ASSERT_TRUE(game.ready());
    Frames(game, 40);
    Key(SDLK_RIGHT, true);
    Frames(game, 45);
    Key(SDLK_RIGHT, false);
    Key(SDLK_z, true);
    Key(SDLK_z, false);
    Frames(game, 30);
    Focus(false);
    Frames(game, 5);
    Focus(true);
    Frames(game, 20);
    Key(SDLK_p, true);  // the pause button, clicked
    Key(SDLK_p, false);
    Frames(game, 10);
    game.FinishRecording();
  }
  ASSERT_TRUE(recording.endHash);
  EXPECT_EQ(recording.header.source, "play");
  EXPECT_EQ(recording.header.skill, "");
  for (const auto kind : {RecordedEvent::Kind::Screen, RecordedEvent::Kind::Click,
                          RecordedEvent::Kind::Pause, RecordedEvent::Kind::Resume})
    EXPECT_TRUE(Has(recording, kind)) << int(kind);
  const RecordingRead read = ReadRecording(WriteRecording(recording));
  ASSERT_TRUE(read.recording) << read.error;

  DataFunctions::UseInMemoryStores();  // whatever the window left in the stores is gone
  const HeadlessLevelResult headless = ReplayHeadlessLevel(*read.recording);
  EXPECT_EQ(headless.frames, recording.frameCount - 1);
  EXPECT_EQ(HashText(headless.worldHash), HashText(*recording.endHash));

  DataFunctions::UseInMemoryStores();
  PlayOptions watch;
  watch.window.vsync = false;
  watch.sound = false;
  watch.replay = &*read.recording;
  watch.frames = recording.frameCount - 1;
  DesktopGame replay(watch);
  ASSERT_TRUE(replay.ready());
  Key(SDLK_LEFT, true);  // the keys do nothing to a replay
  ASSERT_EQ(replay.Run(), 0);
  ASSERT_NE(replay.level(), nullptr);
  EXPECT_EQ(HashText(WorldHash(replay.world(), *replay.level())), HashText(*recording.endHash));
}

}  // namespace
}  // namespace kf::test
