// The menu's start, its first frame, playing, the balance and the settings panel.
#include "level/GamePlayManager.h"
#include "menu/MenuFixture.h"
#include "platform/app/InternetReachability.h"
#include "screens/UIFader.h"

namespace kf::test {
namespace {

using MenuStart = MenuFixture;

// Follows the menu from its first frames to the loaded level, and checks its dialog, settings
// panel and button wiring. Starting a battle writes the choice to GlobalVariables, schedules a
// delayed scene load, and the level then picks the choice up. The tests therefore step frames or
// simulated seconds and look at the state between the steps. A first launch starts the tutorial by
// itself; the other tests call Returning() first to avoid that.
TEST_F(MenuStart, TheFirstLaunchStartsTutorial1OneFrameAfterTheMenuWithoutAFadeOut) {
  ASSERT_TRUE(world.LoadScene(std::string(kMenuSceneName)));
  Frames(world, 1);  // the scene stands
  MenuManager* shown = world.FindObjectOfType<MenuManager>();
  ASSERT_NE(shown, nullptr);
  Frames(world, 1);  // the menu starts
  EXPECT_TRUE(shown->TutorialMode());
  EXPECT_EQ(DataFunctions::GetTutorialIndex(), 1);
  EXPECT_EQ(TextOf(shown->_chapterText), "Tutorial");
  // The mark is still absent once the menu has started. It appears together with the scheduled
  // load one frame later, which is why the frames are stepped one at a time.
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_FirstLaunchBattleDone));
  EXPECT_FALSE(shown->IsInvoking(MenuManager::kLoadLevel));
  Frames(world, 1);  // one frame later the battle starts
  EXPECT_TRUE(shown->IsInvoking(MenuManager::kLoadLevel));
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_FirstLaunchBattleDone, 0), 1);
  EXPECT_TRUE(GlobalVariables::_tutorial);
  // A tutorial battle has no numbered level, so the level is 0.
  EXPECT_EQ(GlobalVariables::_level, 0);
  EXPECT_EQ(GlobalVariables::_player, "fighters/Lumberjack");
  EXPECT_FALSE(shown->_uIfader->fading());  // no fade-out: the battle just starts
  Simulate(world, 0.6f);
  EXPECT_EQ(world.activeScene(), "Level");
  GamePlayManager* level = world.FindObjectOfType<GamePlayManager>();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->levelReady());

  // Back in the menu the battle does not start again.
  MenuManager& again = OpenMenu();
  // The first launch needed one frame after the menu's start, so three are enough to catch a
  // second automatic battle. The stored mark is what prevents it.
  Frames(world, 3);
  EXPECT_FALSE(again.IsInvoking(MenuManager::kLoadLevel));
  EXPECT_TRUE(again._uIfader->fading());  // it fades in instead
}

TEST_F(MenuStart, PlayHandsTheChoiceToTheLevelAndFadesOut) {
  Returning();
  Open(0, 7);
  Balance(55);
  OpenMenu();
  EXPECT_EQ(TextOf(menu->_orangeCountText), "55");
  EXPECT_EQ(TextOf(menu->_creditsInfoText), "Settings");
  EXPECT_FALSE(Shows(menu->_credits));
  // One step down from the opened level 7 makes the choice 6, so the checks below can tell the
  // chosen level from the opened one.
  Press("SelectLevel(-1)");
  ASSERT_TRUE(Press("PlayGame"));
  EXPECT_FALSE(GlobalVariables::_tutorial);
  EXPECT_EQ(GlobalVariables::_level, 6);
  EXPECT_EQ(DataFunctions::GetSelectedCharacterId(), 0);
  EXPECT_TRUE(menu->_uIfader->fading());
  // The load waits for the fade: the menu is still active after 0.45 s, and the level has replaced
  // it by 0.55 s.
  Simulate(world, 0.45f);
  EXPECT_EQ(world.activeScene(), "Menu");
  Simulate(world, 0.1f);
  EXPECT_EQ(world.activeScene(), "Level");
  EXPECT_EQ(world.FindObjectOfType<GamePlayManager>()->_currentLevel, 6);
}

TEST_F(MenuStart, TheNoInternetDialogShowsOnlyWhenInternetIsRequiredAndMissing) {
  Returning();
  struct Case {
    bool required;
    bool online;
    bool shown;
  };
  for (const Case c :
       {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
    // Both the setting and the network state must be in place before the menu opens, because the
    // dialog is decided by then.
    manager->enable_require_internet = c.required;
    InternetReachability::UseFixed(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
    OpenMenu();
    EXPECT_EQ(Shows(menu->_noInternetConnectionDialog), c.shown);
  }
  // Coming back from the background checks again.
  InternetReachability::UseFixed(NetworkReachability::ReachableViaLocalAreaNetwork);
  // Passing false means the app has resumed. The last row left the dialog open, so this shows that
  // the new check also closes it.
  menu->OnApplicationPause(false);
  EXPECT_FALSE(Shows(menu->_noInternetConnectionDialog));
  // The fixed network state is static, so it is given back for the tests that follow.
  InternetReachability::Reset();
}

TEST_F(MenuStart, TheSettingsPanelTogglesAndItsPagesWithoutAnAddressOpenNothing) {
  Returning();
  OpenMenu();
  ASSERT_TRUE(Press("OpenCloseCreditMenu"));
  EXPECT_TRUE(Shows(menu->_credits));
  LogCapture log;
  Press("PrivacyURL");
  Press("TermsURL");
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "[MenuManager] privacy policy: no address configured — nothing opened",
                "[MenuManager] terms of use: no address configured — nothing opened"}));
  Press("OpenCloseCreditMenu");
  EXPECT_FALSE(Shows(menu->_credits));
}

TEST_F(MenuStart, EveryButtonOfTheMenuIsWiredToAHandler) {
  Returning();
  // The capture starts before the menu opens, so errors logged while the scene is built are caught
  // too.
  LogCapture log;
  OpenMenu();
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  std::vector<Button*> buttons;
  // Searching from the root with inactive objects included also reaches buttons that cannot be
  // tapped yet, such as those in the closed settings panel.
  menu->transform().root().gameObject().GetComponentsInChildren(buttons, true);
  for (const Button* button : buttons)
    if (!button->onClick.empty()) {
      // A handler name without a listener would make the button do nothing when tapped; buttons
      // that name no handler are skipped.
      EXPECT_FALSE(button->listeners().empty()) << button->gameObject().name;
    }
}

}  // namespace
}  // namespace kf::test
