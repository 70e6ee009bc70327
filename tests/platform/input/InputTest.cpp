/*
 * Drives an Input through simulated frames and compares what is read from it with exact frame
 * numbers. Sources are either scripted by time or commanded from the test; the input combines
 * them, and its answers for a frame hold until the next one begins. Readers are added before the
 * frames they should record, so entry i of their readings belongs to frame i + 1. At the usual 60
 * frames a second, a moment falls in the first frame whose time reaches it, so 0.05 s is frame 3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputTimeline.h"
#include "platform/input/ProgrammaticInput.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf {
namespace {

// One letter per frame for a key: "P" pressed, "H" held, "R" released, "-"
// nothing; several when several hold ("PR" for a tap inside one frame).
std::string Reading(Input& input, KeyCode key) {
  // The order is fixed as P, H, R, so the expected strings can be compared whole. A tap gives "PR"
  // without H, because GetKey is false once the key is up again.
  std::string text;
  if (input.GetKeyDown(key)) text += "P";
  if (input.GetKey(key)) text += "H";
  if (input.GetKeyUp(key)) text += "R";
  return text.empty() ? "-" : text;
}

// What a component updating each frame reads of one key, frame by frame.
class KeyReader : public Component {
 public:
  KeyReader(GameObject& owner, Input& input, KeyCode key)
      : Component(owner), input_(input), key_(key) {}
  void Update() override { readings.push_back(Reading(input_, key_)); }
  std::vector<std::string> readings;

 private:
  Input& input_;
  KeyCode key_;
};

struct InputWorld {
  World world;
  // Members are initialised in declaration order, so the world has to stand above the input
  // created in it.
  Input& input = Input::Create(world);
  KeyReader& ReadKey(KeyCode key) {
    return world.CreateObject("reader").AddComponent<KeyReader>(input, key);
  }
};

// The frames (1-based) in which `reading` contains `letter`.
std::vector<int> FramesWith(const std::vector<std::string>& readings, char letter) {
  std::vector<int> frames;
  // Turns indices into frame numbers: {"-", "PR"} with 'P' gives {2}.
  for (std::size_t i = 0; i < readings.size(); ++i)
    if (readings[i].find(letter) != std::string::npos) frames.push_back(static_cast<int>(i) + 1);
  return frames;
}

TEST(Input, HeldKeyIsPressedForOneFrameHeldWhileDownAndReleasedForOneFrame) {
  InputWorld scene;
  auto& script = scene.input.AddSource<InputTimeline>();
  script.Hold(KeyCode::V, 0.05, 0.05);  // frames 3 to 6 at 60 fps
  KeyReader& reader = scene.ReadKey(KeyCode::V);
  test::Frames(scene.world, 8);
  // The release falls at 0.1 s, frame 6, which reads R without H: the key counts as held in frames
  // 3 to 5 only.
  EXPECT_EQ(reader.readings, (std::vector<std::string>{"-", "-", "PH", "H", "H", "R", "-", "-"}));
}

TEST(Input, TapInsideOneFrameReadsPressedAndReleasedTogetherAndNeverHeld) {
  InputWorld scene;
  auto& script = scene.input.AddSource<InputTimeline>();
  // 0.02 s lies between frame 1 at 0.0167 and frame 2 at 0.0333, so the tap shows in frame 2.
  script.Press(KeyCode::Z, 0.02);
  script.Hold(KeyCode::X, 0.051, 0.01);  // down and up between the frames at 0.05 and 0.0667
  KeyReader& punch = scene.ReadKey(KeyCode::Z);
  KeyReader& kick = scene.ReadKey(KeyCode::X);
  test::Frames(scene.world, 5);
  EXPECT_EQ(punch.readings, (std::vector<std::string>{"-", "PR", "-", "-", "-"}));
  EXPECT_EQ(kick.readings, (std::vector<std::string>{"-", "-", "-", "PR", "-"}));
}

TEST(Input, AnswersStayTheSameForTheWholeFrame) {
  InputWorld scene;
  auto& autopilot = scene.input.AddSource<ProgrammaticInput>(scene.world.time());
  KeyReader& before = scene.ReadKey(KeyCode::Q);
  // Presses during its update, between two readers; both read it next frame.
  class Presser : public Component {
   public:
    Presser(GameObject& owner, ProgrammaticInput& source) : Component(owner), source_(source) {}
    void Update() override {
      // Tapped during frame 2, the key must wait for frame 3, or the two readers could disagree
      // within frame 2.
      if (world().time().frameCount == 2) source_.Tap(KeyCode::Q);
    }

   private:
    ProgrammaticInput& source_;
  };
  scene.world.CreateObject("presser").AddComponent<Presser>(autopilot);
  KeyReader& after = scene.ReadKey(KeyCode::Q);
  test::Frames(scene.world, 4);
  const std::vector<std::string> expected{"-", "-", "PR", "-"};
  EXPECT_EQ(before.readings, expected);
  EXPECT_EQ(after.readings, expected);
}

TEST(Input, AxesFollowTheScriptAndSnapBackToRest) {
  InputWorld scene;
  auto& script = scene.input.AddSource<InputTimeline>();
  script.Axis(kLeftRightAxis, -1, 0.05, 0.1);
  script.Axis(kUpDownAxis, 3, 0.05, 0.1);  // beyond the stick's reach
  std::vector<float> alongStreet;
  std::vector<float> depth;
  for (int frame = 0; frame < 8; ++frame) {
    scene.world.Frame(test::kFrame);
    // Read after the frame has run; the end of a span is exclusive, so frames 3 to 5 have the
    // value and frame 6, at 0.1 s, is back at rest.
    alongStreet.push_back(scene.input.GetAxis(kLeftRightAxis));
    depth.push_back(scene.input.GetAxis(kUpDownAxis));
  }
  EXPECT_EQ(alongStreet, (std::vector<float>{0, 0, -1, -1, -1, 0, 0, 0}));
  EXPECT_EQ(depth, (std::vector<float>{0, 0, 1, 1, 1, 0, 0, 0}));
}

TEST(Input, ProgrammaticStickStaysUntilReleased) {
  InputWorld scene;
  auto& autopilot = scene.input.AddSource<ProgrammaticInput>(scene.world.time());
  autopilot.SetAxis(kUpDownAxis, 0.5f);
  test::Frames(scene.world, 3);
  EXPECT_EQ(scene.input.GetAxis(kUpDownAxis), 0.5f);
  // A release made between frames is taken in with the next frame, so the check right after it
  // still sees 0.5.
  autopilot.ReleaseAxis(kUpDownAxis);
  EXPECT_EQ(scene.input.GetAxis(kUpDownAxis), 0.5f) << "this frame's answer stays";
  scene.world.Frame(test::kFrame);
  EXPECT_EQ(scene.input.GetAxis(kUpDownAxis), 0);
}

// The same script reads at the same game times at either frame rate.
struct FrameRateCase {
  const char* name;
  float frame;
  std::vector<int> pressedFrames;
  std::vector<int> releasedFrames;
};

class TimelineAtFrameRate : public testing::TestWithParam<FrameRateCase> {};

TEST_P(TimelineAtFrameRate, FiresInTheFirstFrameThatReachesEachMoment) {
  InputWorld scene;
  auto& script = scene.input.AddSource<InputTimeline>();
  script.Press(KeyCode::Z, 0.5);
  // A hold of 0.3 s from 1.0 ends at 1.3, which is frame 78 at 60 fps, 39 at 30 and 65 at 50.
  script.Hold(KeyCode::Z, 1.0, 0.3);
  script.Down(KeyCode::Z, 2.0);
  script.Release(KeyCode::Z, 2.1);
  KeyReader& reader = scene.ReadKey(KeyCode::Z);
  test::Simulate(scene.world, 2.5f, GetParam().frame);
  EXPECT_EQ(FramesWith(reader.readings, 'P'), GetParam().pressedFrames);
  EXPECT_EQ(FramesWith(reader.readings, 'R'), GetParam().releasedFrames);
}

// Expected frames are the moment divided by the frame length, so 0.5 s is frame 30, 15 or 25. At
// 50 fps the summed time falls slightly short of the moment, and the event must still not slip to
// the frame after.
INSTANTIATE_TEST_SUITE_P(
    Input, TimelineAtFrameRate,
    testing::Values(FrameRateCase{"At60", 1.0f / 60, {30, 60, 120}, {30, 78, 126}},
                    FrameRateCase{"At30", 1.0f / 30, {15, 30, 60}, {15, 39, 63}},
                    // 1/50 s sums to a hair under round times
                    FrameRateCase{"At50", 1.0f / 50, {25, 50, 100}, {25, 65, 105}}),
    [](const testing::TestParamInfo<FrameRateCase>& rate) { return rate.param.name; });

TEST(Input, TimelineRunsOnGameTimeAndStopsWhilePaused) {
  InputWorld scene;
  auto& script = scene.input.AddSource<InputTimeline>();
  script.Press(KeyCode::Space, 0.05);
  KeyReader& reader = scene.ReadKey(KeyCode::Space);
  test::Frames(scene.world, 2);
  // The press is due in the third running frame. Two run and five stand still at time scale 0, so
  // it comes in frame 8 overall.
  scene.world.time().timeScale = 0;
  test::Frames(scene.world, 5);
  scene.world.time().timeScale = 1;
  test::Frames(scene.world, 2);
  EXPECT_EQ(FramesWith(reader.readings, 'P'), (std::vector<int>{8}));
}

TEST(Input, OverlappingHoldsKeepTheKeyDownUntilTheLastLetsGo) {
  InputWorld scene;
  auto& script = scene.input.AddSource<InputTimeline>();
  script.Hold(KeyCode::V, 1.0 / 60, 3.0 / 60);
  // The holds cover frames 1 to 3 and 2 to 4. The second start gives no new P and the first end no
  // R; the release comes in frame 5.
  script.Hold(KeyCode::V, 2.0 / 60, 3.0 / 60);
  KeyReader& reader = scene.ReadKey(KeyCode::V);
  test::Frames(scene.world, 7);
  EXPECT_EQ(reader.readings, (std::vector<std::string>{"PH", "H", "H", "H", "R", "-", "-"}));
}

TEST(Input, TwoSourcesCombine) {
  InputWorld scene;
  auto& script = scene.input.AddSource<InputTimeline>();
  auto& autopilot = scene.input.AddSource<ProgrammaticInput>(scene.world.time());
  script.Hold(KeyCode::V, 1.0 / 60, 2.0 / 60);  // down in frames 1 and 2
  script.Press(KeyCode::Z, 3.0 / 60);
  script.Axis(kLeftRightAxis, 0.3f, 0, 1);
  KeyReader& guard = scene.ReadKey(KeyCode::V);
  KeyReader& punch = scene.ReadKey(KeyCode::Z);

  autopilot.SetKeyDown(KeyCode::V);          // frames 1 to 4, past the script's hold
  autopilot.SetAxis(kLeftRightAxis, -0.8f);  // farther from rest than the script's
  scene.world.Frame(test::kFrame);
  EXPECT_EQ(scene.input.GetAxis(kLeftRightAxis), -0.8f);
  autopilot.Tap(KeyCode::Z);  // frame 2; the script taps it in frame 3
  // With the stick released, the script's weaker 0.3 comes through; sources do not add up, or
  // frame 1 would have read -0.5.
  autopilot.ReleaseAxis(kLeftRightAxis);
  scene.world.Frame(test::kFrame);
  EXPECT_EQ(scene.input.GetAxis(kLeftRightAxis), 0.3f);
  test::Frames(scene.world, 2);
  // Four frames have run, so the release is read in frame 5; the script's own hold ended in frame
  // 3 without an R.
  autopilot.SetKeyUp(KeyCode::V);
  test::Frames(scene.world, 2);

  EXPECT_EQ(guard.readings, (std::vector<std::string>{"PH", "H", "H", "H", "R", "-"}))
      << "a key one source lets go of stays down while the other holds it";
  EXPECT_EQ(punch.readings, (std::vector<std::string>{"-", "PR", "PR", "-", "-", "-"}));
}

TEST(Input, ProgrammaticKeyPressedWhileAlreadyDownIsNoNewPress) {
  InputWorld scene;
  auto& autopilot = scene.input.AddSource<ProgrammaticInput>(scene.world.time());
  KeyReader& reader = scene.ReadKey(KeyCode::C);
  autopilot.SetKeyDown(KeyCode::C);
  scene.world.Frame(test::kFrame);
  // The key is still down from the frame before, so this frame reads plain H instead of PH.
  autopilot.SetKeyDown(KeyCode::C);
  scene.world.Frame(test::kFrame);
  autopilot.ReleaseAll();
  test::Frames(scene.world, 2);
  EXPECT_EQ(reader.readings, (std::vector<std::string>{"PH", "H", "R", "-"}));
}

TEST(Input, PressesInFramesNobodyReadAreDropped) {
  InputWorld scene;
  auto& script = scene.input.AddSource<InputTimeline>();
  auto& autopilot = scene.input.AddSource<ProgrammaticInput>(scene.world.time());
  script.Press(KeyCode::Z, 2.0 / 60);
  autopilot.SetKeyDown(KeyCode::X);
  test::Frames(scene.world, 4);  // nobody asks in frames 1 to 4
  // Nothing was asked until now, so these answers are for frame 4 alone: the tap of frame 2 and
  // the press of frame 1 are past.
  EXPECT_FALSE(scene.input.GetKeyDown(KeyCode::Z));
  EXPECT_FALSE(scene.input.GetKeyDown(KeyCode::X));
  EXPECT_TRUE(scene.input.GetKey(KeyCode::X)) << "what is down still counts";
}

TEST(Input, MomentsAtTheStartReadInTheFirstFrame) {
  InputWorld scene;
  auto& script = scene.input.AddSource<InputTimeline>();
  script.Press(KeyCode::UpArrow, 0);
  scene.world.Frame(test::kFrame);
  EXPECT_TRUE(scene.input.GetKeyDown(KeyCode::UpArrow));
}

TEST(Input, UnknownNamesAndBadValuesAreLoggedAndIgnored) {
  LogCapture log;
  InputWorld scene;
  auto& script = scene.input.AddSource<InputTimeline>();
  auto& autopilot = scene.input.AddSource<ProgrammaticInput>(scene.world.time());
  script.Axis("Horizontal", 1, 0, 1);
  script.Axis(kUpDownAxis, 1, 0.5, 0.2);
  script.Hold(KeyCode::Z, 0, -1);
  script.Press(static_cast<KeyCode>(65), 0);
  autopilot.SetAxis(kUpDownAxis, std::nanf(""));
  autopilot.SetKeyDown(static_cast<KeyCode>(65));
  scene.world.Frame(test::kFrame);
  EXPECT_EQ(scene.input.GetAxis("Horizontal"), 0);
  // Asked twice on purpose: the log below has one line for the name.
  EXPECT_EQ(scene.input.GetAxis("Horizontal"), 0);
  EXPECT_EQ(scene.input.GetAxis(kUpDownAxis), 0);
  EXPECT_FALSE(scene.input.GetKey(KeyCode::Z));
  EXPECT_FALSE(scene.input.GetKeyDown(static_cast<KeyCode>(65)));
  // Messages come in the order of the calls above, the sources' own before those the reads cause.
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "[InputTimeline] no axis named \"Horizontal\"",
                "[InputTimeline] bad span for \"Keyboard Up-Down\": 1 from 0.5 to 0.2",
                "[InputTimeline] a hold cannot last -1 s",
                "[InputTimeline] bad key moment: code 65 at 0",
                "[ProgrammaticInput] \"Keyboard Up-Down\" cannot be nan",
                "[ProgrammaticInput] no key with code 65",
                "[Input] no axis named \"Horizontal\"",
                "[Input] no key with code 65",
            }))
      << "an unknown axis is reported once, not every frame";
}

TEST(Input, RemovedSourceStopsCountingFromTheNextFrame) {
  InputWorld scene;
  auto& autopilot = scene.input.AddSource<ProgrammaticInput>(scene.world.time());
  autopilot.SetKeyDown(KeyCode::LeftArrow);
  scene.world.Frame(test::kFrame);
  EXPECT_TRUE(scene.input.GetKey(KeyCode::LeftArrow));
  scene.input.RemoveSource(autopilot);
  // Removal leaves the running frame's answer alone; the key goes up with the next frame.
  EXPECT_TRUE(scene.input.GetKey(KeyCode::LeftArrow));
  scene.world.Frame(test::kFrame);
  EXPECT_FALSE(scene.input.GetKey(KeyCode::LeftArrow));
}

}  // namespace
}  // namespace kf
