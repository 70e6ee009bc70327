/*
 * Loads controllers and clips through AnimationAssets and checks what is shared, what is refused
 * and which error is logged. The loader keeps its results, failures included, in static state
 * under their content path, so the fixture empties it around each test. Broken content is expected
 * to give null together with a message that names the file and the field. LoadController and
 * LoadClip read files below the content root, while ParseController and ParseClip take the text
 * directly and use the path only for messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/anim/AnimationAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

// Points the content root at the test content for one test and puts the former root back. Unload
// runs on both sides, so nothing loaded under one root is handed out under the other.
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
  // This initialiser runs before the constructor's body, so it still sees the root that was set
  // before the test.
  std::filesystem::path previousRoot_ = Resources::ContentRoot();
};

// Compares pointers, not contents: a second load must give the same object. The same holds between
// a controller and its clips, since the default clip of the "Attack" slot is the very object that
// LoadClip returns.
TEST_F(AnimationAssetsTest, ControllerIsReadOnceAndSharedByPath) {
  const auto first = AnimationAssets::LoadController("anim/Brawler");
  ASSERT_TRUE(first);
  EXPECT_EQ(AnimationAssets::LoadController("anim/Brawler"), first);
  EXPECT_EQ(first->layers.size(), 2u);
  // `defaultState` is a position in the layer's list of states, not a name.
  EXPECT_EQ(first->layers[0].states[first->layers[0].defaultState].name, "Idle");
  EXPECT_EQ(first->slotDefaults[first->FindSlot("Attack")],
            AnimationAssets::LoadClip("anim/clips/Punch"));
}

TEST_F(AnimationAssetsTest, BrokenFileGivesNothingAndAnErrorNamingFileAndField) {
  struct Case {
    const char* path;
    // Picks the loader, as clips and controllers are read by different functions.
    bool isClip;
    const char* error;
  };
  const Case cases[] = {
      {"anim/broken/SpeedAsText", false,
       "[Content] anim/broken/SpeedAsText.json: field 'layers[0].states[0].speed' must be a "
       "number"},
      {"anim/broken/TransitionToNowhere", false,
       "[Content] anim/broken/TransitionToNowhere.json: "
       "field 'layers[0].states[0].transitions[0].to' names no state \"Jmup\" in this layer"},
      {"anim/broken/TriggerComparedAsFloat", false,
       "[Content] anim/broken/TriggerComparedAsFloat.json: "
       "field 'layers[0].states[0].transitions[0].conditions[0].mode' is \"greater\", which does "
       "not suit the parameter \"Attack\""},
      {"anim/broken/MisspelledField", false,
       "[Content] anim/broken/MisspelledField.json: unknown field "
       "'layers[0].states[0].speedParamater' (did you mean 'speedParameter'?)"},
      {"anim/broken/MissingClip", false,
       "[Content] anim/broken/MissingClip.json: field 'clips.Idle' names the clip "
       "\"anim/clips/Nowhere\", which did not load"},
      {"anim/broken/EventPastTheEnd", true,
       "[Content] anim/broken/EventPastTheEnd.json: field 'events[0].time' is 0.75, outside the "
       "clip's 0 to 0.5 s"},
  };
  for (const Case& broken : cases) {
    // A new capture for each case, so a message from an earlier file cannot satisfy a later one.
    LogCapture log;
    const bool loaded = broken.isClip ? AnimationAssets::LoadClip(broken.path) != nullptr
                                      : AnimationAssets::LoadController(broken.path) != nullptr;
    EXPECT_FALSE(loaded) << broken.path;
    EXPECT_TRUE(log.ContainsError(broken.error)) << broken.path << "\n"
                                                 << ::testing::PrintToString(log.Errors());
  }
}

TEST_F(AnimationAssetsTest, AnEventNamingAnOperationNoReceiverAnswersIsReportedAtLoad) {
  // Once the known operations are set, clips are checked against them as they are parsed.
  // "PlaySFX" is among them, so only the second event may be reported.
  AnimationAssets::SetEventOperations({"Check4Hit", "PlaySFX"});
  const std::string misspelt =
      R"({"length": 0.5, "events": [{"time": 0.1, "operation": "PlaySFX", "argument": "hit"},
                                    {"time": 0.2, "operation": "Chek4Hit"}]})";
  LogCapture log;
  EXPECT_EQ(AnimationAssets::ParseClip(misspelt, "anim/clips/Jab"), nullptr);
  EXPECT_TRUE(log.ContainsError(
      "[Content] anim/clips/Jab.json: field 'events[1].operation' names \"Chek4Hit\", which no "
      "event receiver answers"))
      << ::testing::PrintToString(log.Errors());
  EXPECT_EQ(log.Errors().size(), 1u);
  // An empty list turns the check off, and the same text now parses under the same path, so
  // ParseClip has not kept the earlier failure. It also clears the static list for the tests that
  // follow.
  AnimationAssets::SetEventOperations({});
  EXPECT_NE(AnimationAssets::ParseClip(misspelt, "anim/clips/Jab"), nullptr);
}

// The second load gives null from the kept failure without a message, so content asked for
// repeatedly does not flood the log. A corrected file would be read only after Unload.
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
  // The file exists one level further in; it is the step above the content root that is refused,
  // and with an error.
  EXPECT_FALSE(AnimationAssets::LoadController("../anim/Brawler"));
  EXPECT_FALSE(log.Errors().empty());
}

TEST_F(AnimationAssetsTest, NotJsonIsReported) {
  LogCapture log;
  // The key has no quotes and the text breaks off, so parsing stops before any field is looked at,
  // and one error is all that is logged.
  EXPECT_FALSE(AnimationAssets::ParseController("{ layers: ", "anim/Garbled"));
  EXPECT_THAT(log.Errors(),
              ::testing::ElementsAre("[Content] anim/Garbled.json is not valid JSON"));
}

}  // namespace
}  // namespace kf
