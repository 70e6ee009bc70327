#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/anim/AnimationAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

class AnimationAssetsTest : public ::testing::Test {
 protected:
  AnimationAssetsTest() {
    Resources::SetContentRoot(KERBFIST_TEST_CONTENT_DIR);
    AnimationAssets::Unload();
  }
  ~AnimationAssetsTest() override {
    AnimationAssets::Unload();
    Resources::SetContentRoot(previousRoot_);
  }
  std::filesystem::path previousRoot_ = Resources::ContentRoot();
};

TEST_F(AnimationAssetsTest, ControllerIsReadOnceAndSharedByPath) {
  const auto first = AnimationAssets::LoadController("anim/Brawler");
  ASSERT_TRUE(first);
  EXPECT_EQ(AnimationAssets::LoadController("anim/Brawler"), first);
  EXPECT_EQ(first->layers.size(), 2u);
  EXPECT_EQ(first->layers[0].states[first->layers[0].defaultState].name, "Idle");
  EXPECT_EQ(first->slotDefaults[first->FindSlot("Attack")],
            AnimationAssets::LoadClip("anim/clips/Punch"));
}

TEST_F(AnimationAssetsTest, BrokenFileGivesNothingAndAnErrorNamingFileAndField) {
  struct Case {
    const char* path;
    bool isClip;
    const char* error;
  };
  const Case cases[] = {
      {"anim/broken/SpeedAsText", false,
       "[AnimatorController] anim/broken/SpeedAsText.json: layers[0].states[0].speed: expected a "
       "number"},
      {"anim/broken/TransitionToNowhere", false,
       "[AnimatorController] anim/broken/TransitionToNowhere.json: "
       "layers[0].states[0].transitions[0].to: "
       "no state named \"Jmup\" in this layer"},
      {"anim/broken/TriggerComparedAsFloat", false,
       "[AnimatorController] anim/broken/TriggerComparedAsFloat.json: "
       "layers[0].states[0].transitions[0].conditions[0].mode: \"greater\" does not suit the "
       "parameter \"Attack\""},
      {"anim/broken/MisspelledField", false,
       "[AnimatorController] anim/broken/MisspelledField.json: layers[0].states[0].speedParamater: "
       "unknown field"},
      {"anim/broken/MissingClip", false,
       "[AnimatorController] anim/broken/MissingClip.json: clips.Idle: the clip "
       "\"anim/clips/Nowhere\" did not load"},
      {"anim/broken/EventPastTheEnd", true,
       "[AnimationClip] anim/broken/EventPastTheEnd.json: events[0].time: 0.75 lies outside the "
       "clip's 0 to 0.5 s"},
  };
  for (const Case& broken : cases) {
    LogCapture log;
    const bool loaded = broken.isClip ? AnimationAssets::LoadClip(broken.path) != nullptr
                                      : AnimationAssets::LoadController(broken.path) != nullptr;
    EXPECT_FALSE(loaded) << broken.path;
    EXPECT_TRUE(log.ContainsError(broken.error)) << broken.path << "\n"
                                                 << ::testing::PrintToString(log.Errors());
  }
}

TEST_F(AnimationAssetsTest, FailedLoadIsKeptAndNotReportedAgain) {
  {
    LogCapture log;
    EXPECT_FALSE(AnimationAssets::LoadController("anim/broken/SpeedAsText"));
    EXPECT_FALSE(log.Errors().empty());
  }
  LogCapture again;
  EXPECT_FALSE(AnimationAssets::LoadController("anim/broken/SpeedAsText"));
  EXPECT_TRUE(again.Errors().empty());
}

TEST_F(AnimationAssetsTest, PathOutsideContentIsRefused) {
  LogCapture log;
  EXPECT_FALSE(AnimationAssets::LoadController("../anim/Brawler"));
  EXPECT_FALSE(log.Errors().empty());
}

TEST_F(AnimationAssetsTest, NotJsonIsReported) {
  LogCapture log;
  EXPECT_FALSE(AnimationAssets::ParseController("{ layers: ", "anim/Garbled"));
  EXPECT_THAT(log.Errors(),
              ::testing::ElementsAre("[AnimatorController] anim/Garbled.json: not valid JSON"));
}

}  // namespace
}  // namespace kf
