/*
 * Checks how the milestone text, pairs of level and character id, becomes a sorted list and how
 * that list drives queries and unlocks. The text comes from a live VTrackingManager, or from a
 * built-in default when there is none, so declaring a local manager selects the path under test.
 * Progress is written through DataFunctions under the same keys the code reads. Log lines are
 * compared closely because they show when parsing happened and what was refused.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "progression/CharacterMilestones.h"
#include "progression/DataFunctions.h"
#include "progression/StoredKeys.h"
#include "services/TrackingFixture.h"

namespace kf {
namespace {

using Milestone = CharacterMilestones::Milestone;

// CharacterMilestones keeps its parsed list in static state, so it is reset on both sides of each
// test. Otherwise a list or a line already logged by one test would change what the next one sees.
class CharacterMilestonesTest : public test::TrackingFixture {
 protected:
  void SetUp() override {
    TrackingFixture::SetUp();
    CharacterMilestones::Reset();
  }
  void TearDown() override {
    CharacterMilestones::Reset();
    TrackingFixture::TearDown();
  }
  // Stores the highest level opened, not won: 13 here means that 12 has been won.
  static void Open(int difficulty, int level) {
    DataFunctions::SaveData(StoredKeys::OpenedLevel(difficulty), level);
  }
  static void Own(int id) { DataFunctions::SaveData(StoredKeys::CharacterOwned(id), 1); }
};

// The string_views point at literals, which outlive the cases.
struct ParseCase {
  std::string_view source;
  std::vector<Milestone> milestones;
  std::string_view rejects;  // empty: no error line
};

TEST_F(CharacterMilestonesTest, ParsesValidEntriesInLevelOrderAndNamesEveryReject) {
  // A level or a character may appear once, and the first entry wins: 10:3 repeats level 10, and
  // 7:1 repeats character 1. Levels start at 1 while id 0 is allowed. Blank entries are skipped
  // without a complaint, spaces around numbers are ignored, and 99999999999 does not fit a 32-bit
  // int.
  const ParseCase cases[] = {
      {"5:1, 10:2,abc,10:3,0:4,7:1",
       {{5, 1}, {10, 2}},
       "abc | 10:3 (duplicate) | 0:4 | 7:1 (duplicate)"},
      {"5:1,6:1", {{5, 1}}, "6:1 (duplicate)"},
      {"50:5, 5:1 ,,20:4", {{5, 1}, {20, 4}, {50, 5}}, ""},
      {" 3 : 0 ,4:-1,1:2:3,x:1,2:,99999999999:6",
       {{3, 0}},
       "4:-1 | 1:2:3 | x:1 | 2: | 99999999999:6"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.source);
    LogCapture log;
    EXPECT_EQ(CharacterMilestones::Parse(c.source), c.milestones);
    if (c.rejects.empty()) {
      EXPECT_TRUE(log.Errors().empty());
    } else {
      // All rejects of one text share a single line, in the order they were written.
      EXPECT_EQ(log.Errors(),
                std::vector<std::string>{"[CharacterMilestones] Bỏ qua entry lỗi trong '" +
                                         std::string(c.source) + "': " + std::string(c.rejects)});
    }
    // The summary counts accepted entries and appears even when others were refused.
    EXPECT_TRUE(log.Contains("[CharacterMilestones] Parsed " + std::to_string(c.milestones.size()) +
                             " milestone(s) from '" + std::string(c.source) + "'"));
  }
}

TEST_F(CharacterMilestonesTest, AnEmptyTextSwitchesMilestonesOff) {
  VTrackingManager tuning;
  // Spaces alone count as empty, and empty means off, not a return to the default list.
  tuning.character_milestones = "  ";
  // Level 60 lies past every default milestone, so the sweep's 0 below is owed to the empty text.
  Open(0, 60);
  LogCapture log;
  int level = 0, id = 0;
  EXPECT_FALSE(CharacterMilestones::TryGetNextMilestone(0, level, id));
  // A failed query overwrites both outputs with -1, so the zeros set above do not survive.
  EXPECT_EQ(std::pair(level, id), std::pair(-1, -1));
  EXPECT_FALSE(CharacterMilestones::TryGetMilestoneLevelForCharacter(1, level));
  EXPECT_FALSE(CharacterMilestones::TryGetMilestoneCharacter(5, id));
  EXPECT_EQ(CharacterMilestones::UnlockEarnedMilestones(), 0);
  EXPECT_FALSE(CharacterMilestones::IsUnlocked(1));
  // One line in total, however many queries ran.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{
                             "[CharacterMilestones] character_milestones rỗng — feature tắt"});
}

TEST_F(CharacterMilestonesTest, TheListIsParsedOncePerTextAndARemoteChangeCountsAtTheNextQuery) {
  VTrackingManager tuning;
  LogCapture log;
  int id = 0;
  EXPECT_TRUE(CharacterMilestones::TryGetMilestoneCharacter(20, id));
  EXPECT_EQ(id, 4);
  EXPECT_TRUE(CharacterMilestones::TryGetMilestoneCharacter(35, id));
  EXPECT_EQ(log.Texts().size(), 1u);  // one "Parsed" line for both queries
  // The changed text alone triggers a new parse, with no reset. The new list replaces the old one
  // whole, so level 35 is gone, and the last log line shows the text trimmed.
  tuning.character_milestones = " 20:9 ";
  EXPECT_TRUE(CharacterMilestones::TryGetMilestoneCharacter(20, id));
  EXPECT_EQ(id, 9);
  EXPECT_FALSE(CharacterMilestones::TryGetMilestoneCharacter(35, id));
  EXPECT_EQ(id, -1);
  EXPECT_EQ(log.Texts().back(), "[CharacterMilestones] Parsed 1 milestone(s) from '20:9'");
}

TEST_F(CharacterMilestonesTest, WithoutTheManagerTheDefaultListServesAndTheLineIsWrittenOnce) {
  // A manager left over from another test would supply its own text and hide the fallback.
  ASSERT_EQ(VTrackingManager::Instance, nullptr);
  LogCapture log;
  int level = 0;
  EXPECT_TRUE(CharacterMilestones::TryGetMilestoneLevelForCharacter(5, level));
  EXPECT_EQ(level, 50);
  EXPECT_TRUE(CharacterMilestones::TryGetMilestoneLevelForCharacter(7, level));
  EXPECT_EQ(level, 35);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{
                              "[CharacterMilestones] VTrackingManager.Instance null — fallback "
                              "default milestones '5:1,10:2,20:4,35:7,50:5'"});
}

TEST_F(CharacterMilestonesTest, TheNextMilestoneSkipsFightersAlreadyOwned) {
  VTrackingManager tuning;
  // Character 2 belongs to level 10, so that milestone drops out of the search.
  Own(2);
  struct Case {
    int current, level, id;
  };
  // The search looks strictly after the current level: from 4 it finds 5, from 5 it passes 5
  // itself and the owned 10 and lands on 20. After 50 nothing is left, which gives false and -1
  // for both.
  for (const Case c : {Case{0, 5, 1}, Case{4, 5, 1}, Case{5, 20, 4}, Case{50, -1, -1}}) {
    int level = 0, id = 0;
    EXPECT_EQ(CharacterMilestones::TryGetNextMilestone(c.current, level, id), c.level > 0);
    EXPECT_EQ(std::pair(level, id), std::pair(c.level, c.id)) << "after level " << c.current;
  }
}

TEST_F(CharacterMilestonesTest, NamesByIdWithQuestionMarksOutsideTheTable) {
  EXPECT_EQ(CharacterMilestones::GetCharacterName(0), "Lumberjack");
  EXPECT_EQ(CharacterMilestones::GetCharacterName(1), "College Guy");
  EXPECT_EQ(CharacterMilestones::GetCharacterName(8), "Gentleman");
  // 15 is the last id with a name. The checks below take the first id beyond it and a negative
  // one.
  EXPECT_EQ(CharacterMilestones::GetCharacterName(15), "Noor");
  EXPECT_EQ(CharacterMilestones::GetCharacterName(16), "???");
  EXPECT_EQ(CharacterMilestones::GetCharacterName(20), "???");
  EXPECT_EQ(CharacterMilestones::GetCharacterName(-1), "???");
}

TEST_F(CharacterMilestonesTest, TheMaxWonLevelIsTheHighestOpenedLevelOfAnyDifficultyLessOne) {
  struct Case {
    std::array<int, 4> opened;
    int won;
  };
  // An untouched save and an opened level 1 both mean 0 wins, so the result does not drop to -1.
  // In the fourth case 13 on difficulty 2 beats 5 on difficulty 0, giving 12.
  for (const Case& c : {Case{{0, 0, 0, 0}, 0}, Case{{1, 0, 0, 0}, 0}, Case{{2, 0, 0, 0}, 1},
                        Case{{5, 0, 13, 0}, 12}, Case{{0, 0, 0, 193}, 192}}) {
    // Writes all four difficulties, zeros included, so nothing remains from the previous case.
    for (int difficulty = 0; difficulty < 4; ++difficulty) Open(difficulty, c.opened[difficulty]);
    EXPECT_EQ(CharacterMilestones::GetMaxWonLevel(), c.won);
  }
}

TEST_F(CharacterMilestonesTest, TheSweepGivesAPlayerWhoWonLevel12BeforeMilestonesFighters1And2) {
  Launch();
  // Opened 13 on difficulty 2 alone is enough. Milestones 5 and 10 lie below it and 20 does not,
  // so two characters are unlocked.
  Open(2, 13);
  LogCapture log;
  EXPECT_EQ(CharacterMilestones::UnlockEarnedMilestones(), 2);
  EXPECT_TRUE(CharacterMilestones::IsUnlocked(1));
  EXPECT_TRUE(CharacterMilestones::IsUnlocked(2));
  EXPECT_FALSE(CharacterMilestones::IsUnlocked(4));
  EXPECT_TRUE(log.Contains(
      "[CharacterMilestones] Sweep: unlocked College Guy (id 1) — milestone level 5 < opened 13"));
  EXPECT_TRUE(log.Contains(
      "[CharacterMilestones] Sweep: unlocked Agent S (id 2) — milestone level 10 < opened 13"));
  const auto unlocks = analytics.Named("milestone_unlock");
  ASSERT_EQ(unlocks.size(), 2u);
  // Index 1 is the second unlock, since the sweep goes up by level: 5 first, then 10.
  EXPECT_EQ(unlocks[1]->Param("level_id"), "10");
  EXPECT_EQ(unlocks[1]->Param("character_id"), "2");
  EXPECT_EQ(unlocks[1]->Param("source"), "sweep");
  // Each unlock sends a second event too, with the method "milestone" and a price of 0.
  const auto characters = analytics.Named("character_unlock");
  ASSERT_EQ(characters.size(), 2u);
  EXPECT_EQ(characters[0]->Param("character_id"), "1");
  EXPECT_EQ(characters[0]->Param("method"), "milestone");
  EXPECT_EQ(characters[0]->Param("price"), "0");
  // Owned now: the next sweep has nothing to do.
  EXPECT_EQ(CharacterMilestones::UnlockEarnedMilestones(), 0);
}

TEST_F(CharacterMilestonesTest, TheSweepLeavesTheMilestoneOfTheOpenedLevelItself) {
  VTrackingManager tuning;
  Open(0, 10);  // level 10 is open, not won yet
  // The comparison is strict: 5 < 10 unlocks character 1, while 10 < 10 fails and character 2
  // waits until level 11 is opened.
  EXPECT_EQ(CharacterMilestones::UnlockEarnedMilestones(), 1);
  EXPECT_TRUE(CharacterMilestones::IsUnlocked(1));
  EXPECT_FALSE(CharacterMilestones::IsUnlocked(2));
}

TEST_F(CharacterMilestonesTest, AnUnlockWithoutTheManagerIsStoredAndItsReportNamedAsNotSent) {
  ASSERT_EQ(VTrackingManager::Instance, nullptr);
  LogCapture log;
  // Storing and reporting are separate calls. The first needs no manager and logs no error, so the
  // one line expected below comes from the report.
  CharacterMilestones::Unlock(7);
  CharacterMilestones::LogUnlockEvent(35, 7, "win");
  EXPECT_TRUE(CharacterMilestones::IsUnlocked(7));
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"[CharacterMilestones] VTrackingManager.Instance null — event "
                                     "character_milestone_unlock not sent (source=win)"});
}

}  // namespace
}  // namespace kf
