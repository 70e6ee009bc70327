/*
 * Puts a sound switch, built from a JSON template, into a simulated world and checks where its
 * knob stands, when its state flips and whether a confirmation is heard. Make() instantiates a
 * copy and runs one frame; Switching() then starts a slide that advances as the test simulates
 * time. Slide progress sits in the static SoundController::t, shared between controls and
 * outliving a single test, so SetUp sets it back to 0 before a control exists.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio/AudioFixture.h"
#include "audio/MakeNoise.h"
#include "audio/SlidingSwitches.h"
#include "platform/scene/Template.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"

namespace kf {
namespace {

// A settings row: a 200-wide track with a 60-wide knob 10 from its ends.
constexpr const char* kSwitch = R"({
  "name": "SoundSwitch",
  "components": [ { "type": "SoundController", "toggle": "Track", "handle": "Track/Knob",
                    "handleOffset": 10, "speed": 2 } ],
  "children": [ { "name": "Track", "components": [ { "type": "RectTransform", "sizeDelta": [200, 80] } ],
                  "children": [ { "name": "Knob", "components": [ { "type": "RectTransform", "sizeDelta": [60, 60] } ] } ] } ] })";

class SlidingSwitchTest : public test::AudioTest {
 protected:
  std::unique_ptr<Template> switchTemplate;
  MakeNoise* noise = nullptr;
  void SetUp() override {
    AudioTest::SetUp();
    SoundController::t = 0;
    noise = &world.CreateObject("MenuManager").AddComponent<MakeNoise>();
    noise->AudioList = LoadAudioList("audio/Effects");
    switchTemplate = Template::Parse(kSwitch, "SoundSwitch.json");
    ASSERT_TRUE(switchTemplate);
  }
  SoundController& Make() {
    GameObject* made = Instantiate(world, *switchTemplate);
    test::Frames(world, 1);
    return *made->GetComponent<SoundController>();
  }
  float KnobX(SoundController& control) { return control.handleTransform->anchoredPosition.x; }
  // Matches the name of the object that holds a source and counts it only while it plays, so ask
  // soon after the sound should have started.
  bool Heard(const char* name) {
    for (auto& handle : noise->_sources)
      if (handle->isPlaying() && handle->gameObject().name == name) return true;
    return false;
  }
};

TEST_F(SlidingSwitchTest, TheKnobStartsOnTheSideOfTheStoredState) {
  SoundController& on = Make();
  EXPECT_EQ(on.handleSize, 60);
  EXPECT_EQ(on.onPosX, 60);  // 100 − 30 − 10
  EXPECT_EQ(KnobX(on), 60);
  // The stored value must change before the second Make(), because a new control takes its side
  // from it.
  DataFunctions::SaveData(Config::PP_Sound, 0);
  SoundController& off = Make();
  EXPECT_FALSE(off.isOn);
  // The mirror of the on position: -100 + 30 + 10 = -60.
  EXPECT_EQ(KnobX(off), -60);
}

TEST_F(SlidingSwitchTest, ASlideRunsOnRealTimeThenStoresTheStateAndConfirms) {
  SoundController& control = Make();
  world.time().timeScale = 0;  // in the pause menu
  control.Switching();
  test::Simulate(world, 0.25f);
  EXPECT_NEAR(KnobX(control), 0, 2.5f);  // half way at two lengths per second
  EXPECT_TRUE(control.isOn);
  // Now 0.55 s have passed, and at speed 2 that is 1.1 lengths, enough to end the slide; the flag
  // flips only then.
  test::Simulate(world, 0.3f);
  EXPECT_FALSE(control.switching);
  EXPECT_FALSE(control.isOn);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Sound, -1), 0);
  EXPECT_FALSE(Heard("CharSelect"));  // turned off: the confirmation is silenced

  control.Switching();
  test::Simulate(world, 0.55f);
  EXPECT_TRUE(control.isOn);
  EXPECT_EQ(KnobX(control), 60);
  EXPECT_TRUE(Heard("CharSelect"));
}

TEST_F(SlidingSwitchTest, AllSwitchesOfAKindShareOneProgress) {
  SoundController& first = Make();
  SoundController& second = Make();
  first.Switching();
  second.Switching();
  test::Frames(world, 7);
  EXPECT_NEAR(SoundController::t, 14 * 2 * test::kFrame, 1e-4f);  // both add to the one value
  // Sixteen frames with two controls make 32 additions, so a slide ends in about half the time a
  // lone control needs.
  test::Frames(world, 9);
  // The first to take it past 1 finishes the slide; the other starts over from 0.
  ASSERT_NE(first.switching, second.switching);
  SoundController& finished = first.switching ? second : first;
  SoundController& sliding = first.switching ? first : second;
  EXPECT_FALSE(finished.isOn);
  EXPECT_TRUE(sliding.isOn);
  EXPECT_LT(SoundController::t, 0.2f);
}

}  // namespace
}  // namespace kf
