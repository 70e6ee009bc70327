/*
 * Checks how a clip name and a time become the joint angles of a fighter. PoseLibrary parses
 * tracks of timed keys and families that tie a clip-name prefix to a track; PoseOf finds the
 * clip's track, falls back to Idle when no family fits, and blends between the keys around the
 * time. Parsing logs what it cannot use and goes on with the rest. The first tests use small texts
 * of their own, while the AuthoredPoses tests load the game's content and need its root set first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "desktop/FighterPose.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

// Punch moves armR from 0 to 90 and back to 30, with keys at 0, 0.5 and 1. Idle has a single key,
// so its armR is 10 at any time, which makes the fallback easy to recognise.
constexpr std::string_view kSmallLibrary = R"({
  "tracks": {
    "Idle": [{"t": 0, "armR": 10}],
    "Punch": [{"t": 0, "armR": 0, "legL": 20}, {"t": 0.5, "armR": 90}, {"t": 1, "armR": 30}]
  },
  "families": [{"prefix": "Punch", "track": "Punch"}]
})";

TEST(FighterPose, KeysBlendInAStraightLine) {
  const PoseLibrary library = PoseLibrary::Parse(kSmallLibrary);
  // At 0.75 the time is half-way between the key at 0.5 (90) and the key at 1 (30), which gives
  // 60. A looping 1.25 wraps to 0.25, so it matches the first row.
  const struct {
    float normalizedTime;
    bool loop;
    float armR;
  } cases[] = {
      {0.25f, false, 45},  // half-way to the second key
      {0.75f, false, 60},
      {3.0f, false, 30},  // a clip that does not loop holds its end
      {1.25f, true, 45},  // a looping one starts again
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(
        library.PoseOf("anim/clips/Punch2", c.normalizedTime, c.loop, false)[Joint::ArmR], c.armR)
        << c.normalizedTime;
}

TEST(FighterPose, AMirroredClipSwapsLeftAndRight) {
  const PoseLibrary library = PoseLibrary::Parse(kSmallLibrary);
  const Pose pose = library.PoseOf("anim/clips/Punch1", 0.5f, false, true);
  // At 0.5 the track has armR at 90 and says nothing of armL. Mirrored, the 90 goes to the left
  // arm and the unset arm's 0 to the right.
  EXPECT_FLOAT_EQ(pose[Joint::ArmL], 90);
  EXPECT_FLOAT_EQ(pose[Joint::ArmR], 0);
}

TEST(FighterPose, AClipOfNoFamilyStandsIdle) {
  const PoseLibrary library = PoseLibrary::Parse(kSmallLibrary);
  EXPECT_FLOAT_EQ(library.PoseOf("anim/clips/Cartwheel", 0.3f, true, false)[Joint::ArmR], 10);
}

TEST(FighterPose, ABrokenEntryIsNamedAndLeftOut) {
  LogCapture log;
  const PoseLibrary library = PoseLibrary::Parse(R"({
    "tracks": {"Idle": [{"t": 0, "elbow": 5}, {"armR": 3}]},
    "families": [{"prefix": "Kick", "track": "Kicks"}]
  })");
  EXPECT_TRUE(log.ContainsError("\"elbow\""));
  EXPECT_TRUE(log.ContainsError("no time"));
  EXPECT_TRUE(log.ContainsError("\"Kicks\""));
  // The family for Kick names a track that does not exist, so it is dropped and Kick1 falls back
  // to Idle.
  EXPECT_EQ(library.TrackOfClip("Kick1")->name, "Idle");
}

TEST(FighterPose, AnEntryOfTheWrongShapeIsNamedAndTheRestRead) {
  // 1e39 is a valid JSON number but beyond the largest float, about 3.4e38, and would turn into
  // infinity; as a time or an angle it must be refused.
  const struct {
    std::string_view tracks, families, named;
  } cases[] = {
      {R"("Idle")", "[]", "\"tracks\""},
      {R"({"Idle": [{"t": 0, "armR": 10}], "Punch": 5})", "[]", "\"Punch\""},
      {R"({"Idle": [{"t": 0, "armR": 10}, {"t": 1e39, "armR": 3}]})", "[]", "no time"},
      {R"({"Idle": [{"t": 0, "armR": 10, "legL": -1e39}]})", "[]", "\"legL\""},
      {R"({"Idle": [{"t": 0, "armR": 10}]})", "[3]", "names no track"},
      {R"({"Idle": [{"t": 0, "armR": 10}]})", R"([{"prefix": 1, "track": "Idle"}])",
       "names no track"},
      {R"({"Idle": [{"t": 0, "armR": 10}]})", R"({"prefix": "Punch", "track": "Idle"})",
       "\"families\""},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(R"({"tracks": )") + std::string(c.tracks) +
                             R"(, "families": )" + std::string(c.families) + "}";
    LogCapture log;
    const PoseLibrary library = PoseLibrary::Parse(text);
    EXPECT_TRUE(log.ContainsError(c.named)) << text;
    // No case leaves a usable family for Punch, so the pose comes from Idle.
    const Pose pose = library.PoseOf("anim/clips/Punch1", 0.5f, false, false);
    for (float angle : pose.angles) EXPECT_TRUE(std::isfinite(angle)) << text;
    // When the tracks themselves are unusable there is no Idle key to read 10 from, so that case
    // only has to give finite angles.
    if (c.tracks != R"("Idle")") {
      EXPECT_FLOAT_EQ(pose[Joint::ArmR], 10) << text;
    }
  }
}

class AuthoredPoses : public testing::Test {
 protected:
  void SetUp() override { Resources::SetContentRoot(KERBFIST_CONTENT_DIR); }
};

// Families are matched by the first prefix, so the longer names must come first.
TEST_F(AuthoredPoses, EachClipPlaysTheTrackOfItsKind) {
  const PoseLibrary library = PoseLibrary::Load();
  // Several names start with another family's name: HitGround1 with Hit, LiftThrow with Lift,
  // HitFace2 only with Hit. A shorter prefix placed too early would take the longer name's clips.
  const struct {
    std::string_view clip, track;
  } cases[] = {
      {"Punch3", "Punch"},
      {"PowerPunch1", "Punch"},
      {"HitGround1", "HitGround"},
      {"HitFace2", "Hit"},
      {"GroundPounded1", "HitGround"},
      {"GroundPound2", "GroundStrike"},
      {"GrabbedKnee1", "Grabbed"},
      {"GrabKnee1", "Grab"},
      {"DieStandingUp1", "Die"},
      {"LiftThrow", "Throw"},
      {"Lift", "Carry"},
      {"HighKick2", "HighKick"},
      {"Kick6", "Kick"},
  };
  for (const auto& c : cases) {
    const PoseTrack* track = library.TrackOfClip(c.clip);
    // Stops the test here on a null track, since the next line reads through the pointer.
    ASSERT_NE(track, nullptr) << c.clip;
    EXPECT_EQ(track->name, c.track) << c.clip;
  }
}

// A clip the fighters play but no family names would stand idle through its move.
TEST_F(AuthoredPoses, EveryClipOfTheLibraryHasAPoseTrack) {
  LogCapture log;
  const PoseLibrary library = PoseLibrary::Load();
  // The game's own library must load without one refused entry.
  EXPECT_TRUE(log.Errors().empty());
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(KERBFIST_CONTENT_DIR) / "anim/clips")) {
    // The file name without its extension is the clip name. Idle alone may play the Idle track;
    // for another clip that track means no family matched.
    const std::string clip = entry.path().stem().string();
    const PoseTrack* track = library.TrackOfClip(clip);
    ASSERT_NE(track, nullptr) << clip;
    if (clip != "Idle") {
      EXPECT_NE(track->name, "Idle") << clip;
    }
  }
}

}  // namespace
}  // namespace kf
