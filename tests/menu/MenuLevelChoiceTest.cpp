// The menu's difficulty and level choice, and the tutorial entry in its place.
#include "menu/MenuFixture.h"

namespace kf::test {
namespace {

using MenuLevelChoice = MenuFixture;

// Checks how the menu turns stored progress into a level, chapter and difficulty choice, and how
// taps change it. Each test fills the stores, opens the menu scene so that it reads them, then
// presses buttons by handler name or calls the menu directly. Results are read from the menu's
// fields and texts, and where a choice must persist, from the stores. The opened level of the
// current difficulty is the upper limit of the choice.
TEST_F(MenuLevelChoice, TheChoiceStartsAtTheOpenedLevelOfTheStoredDifficulty) {
  struct Case {
    int opened;       // on Hard
    int tutorialInd;  // stored tutorial index
    bool levelMode;
    int level;
    std::string_view chapter;
    std::string_view picture;
  };
  // An opened level of 193 is cut to 192. The chapter is (level - 1) / 12 + 1, so 192 gives 16 and
  // 110 gives 10. Its picture repeats every eight chapters: 16 shows picture 8 and 10 shows
  // picture 2.
  const Case cases[] = {
      {193, 4, true, 192, "Chapter 16", "ui_chapter/image_chap_8"},  // after winning the last
      {13, 4, true, 13, "Chapter 2", "ui_chapter/image_chap_2"},
      {110, 4, true, 110, "Chapter 10", "ui_chapter/image_chap_2"},  // loop level 110 plays map 14
      {0, 4, true, 1, "Chapter 1", "ui_chapter/image_chap_1"},       // tutorial done, nothing won
      {0, 2, false, 1, "Tutorial", "ui_chapter/image_tut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    // Wiping the stores also removes the first-launch mark, so Returning() has to follow; without
    // it the menu would start the tutorial battle by itself.
    DataFunctions::DeleteAll();
    Returning();
    DataFunctions::SaveData(Config::PP_Diffuculty, 2);
    DataFunctions::SaveData(Config::PP_Tutorial_Index, c.tutorialInd);
    Open(2, c.opened);
    MenuManager& shown = OpenMenu();  // a fresh menu each time
    EXPECT_EQ(!shown.TutorialMode(), c.levelMode);
    EXPECT_EQ(Shows(shown._levelButtons), c.levelMode);
    EXPECT_EQ(Shows(shown._difficultyButtons), c.levelMode);
    EXPECT_EQ(Shows(shown._tutorialText), !c.levelMode);
    // The menu sets this global to match its mode, and starting a level relies on it.
    EXPECT_EQ(GlobalVariables::_tutorial, !c.levelMode);
    EXPECT_EQ(TextOf(shown._chapterText), c.chapter);
    EXPECT_EQ(shown._chapterImage->sprite, c.picture);
    if (c.levelMode) {
      EXPECT_EQ(shown._level, c.level);
      EXPECT_EQ(shown._lastLevel, c.level);
      EXPECT_EQ(TextOf(shown._levelText), "Level " + std::to_string(c.level));
    }
  }
}

TEST_F(MenuLevelChoice, TheArrowsAtTheEndsAreNotInteractableAndAStepBeyondIsClampedAnyway) {
  Returning();
  Open(0, 3);
  MenuManager& shown = OpenMenu();
  EXPECT_EQ(shown._level, 3);
  EXPECT_FALSE(shown._nextLevelBtn->interactable);
  EXPECT_TRUE(shown._prewLevelBtn->interactable);
  // Calling the method directly goes around the disabled button, so this tests the limit inside
  // SelectLevel itself.
  shown.SelectLevel(1);
  EXPECT_EQ(shown._level, 3);
  EXPECT_TRUE(Press("SelectLevel(-1)"));
  EXPECT_TRUE(Press("SelectLevel(-1)"));
  EXPECT_EQ(shown._level, 1);
  EXPECT_EQ(TextOf(shown._levelText), "Level 1");
  EXPECT_FALSE(shown._prewLevelBtn->interactable);
  EXPECT_TRUE(shown._nextLevelBtn->interactable);
  shown.SelectLevel(-1);
  EXPECT_EQ(shown._level, 1);
  // Browsing lower levels keeps the chapter of the opened level.
  EXPECT_EQ(TextOf(shown._chapterText), "Chapter 1");
}

TEST_F(MenuLevelChoice, ADifficultyWithoutAnOpenedLevelStartsAtLevel1AndTheChangeIsReported) {
  Returning();
  Open(0, 40);
  MenuManager& shown = OpenMenu();
  EXPECT_EQ(shown._level, 40);
  // Only difficulty 0 has an opened level, so the choice drops from 40 to 1 instead of carrying
  // over.
  ASSERT_TRUE(Press("ChangeDifficulty(1)"));
  EXPECT_EQ(shown._diffuculty, 1);
  EXPECT_EQ(DataFunctions::GetDifficultyIndex(), 1);
  EXPECT_EQ(shown._level, 1);
  EXPECT_EQ(TextOf(shown._diffucultyText), "Normal");
  EXPECT_EQ(shown._diffucultyText->color, shown._diffucultyColors[1]);
  const auto changes = analytics.Named("difficulty_change");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]->Param("from"), "Easy");
  EXPECT_EQ(changes[0]->Param("to"), "Normal");
  EXPECT_EQ(analytics.Attribute("difficulty")->value, "Normal");
  // Below the first the choice wraps to the last.
  shown.ChangeDifficulty(-1);
  // The first step goes from Normal to Easy, and this second one passes the start of the list and
  // lands on Insane.
  shown.ChangeDifficulty(-1);
  EXPECT_EQ(TextOf(shown._diffucultyText), "Insane");
}

TEST_F(MenuLevelChoice, TheDevelopmentOverlaySetsTheOpenedLevelOnlyWhenAskedFor) {
  Returning();
  {
    MenuManager& shown = OpenMenu();
    EXPECT_FALSE(Shows(shown._cheatPanel));  // a player's run never shows it
  }
  MenuManager::developmentOverlay = true;
  MenuManager& shown = OpenMenu();
  // The flag is static and would leak into later tests, so it is cleared as soon as the menu is
  // open. The menu already built keeps its panel.
  MenuManager::developmentOverlay = false;
  ASSERT_TRUE(Shows(shown._cheatPanel));
  LogCapture log;
  // 250 is above the last level, so 192 is what gets stored and shown.
  shown._cheatLevelInput = "250";
  ASSERT_TRUE(Press("CheatSetLevel"));
  EXPECT_EQ(DataFunctions::GetOpenedLevel(0), 192);
  EXPECT_EQ(shown._level, 192);
  EXPECT_TRUE(
      log.Contains("[MenuManager] CHEAT: set level 192 (difficulty Easy), _lastLevel = 192"));
  shown._cheatLevelInput = "x7";
  Press("CheatSetLevel");
  // One error after both entries: cutting 250 down is not reported as an error, while text that is
  // not a number is, and it leaves the stored level alone.
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"[MenuManager] CHEAT: input không phải số — 'x7'"});
  EXPECT_EQ(DataFunctions::GetOpenedLevel(0), 192);
}

}  // namespace
}  // namespace kf::test
