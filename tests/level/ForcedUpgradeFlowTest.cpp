// The tutorial's forced upgrade on the level-complete screen: the game's own
// panel with its navigation buttons bound as the in-level menu binds them, and
// an upgrade screen of four rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fighters/PlayerControl.h"
#include "level/ForcedUpgradeFlow.h"
#include "level/GamePlayManagerStreet.h"
#include "platform/app/MainLoopQueue.h"
#include "platform/storage/PlainStore.h"
#include "progression/Config.h"
#include "progression/StoredKeys.h"
#include "progression/UpgradeEconomy.h"
#include "progression/UpgradeUI.h"
#include "screens/ButtonPulse.h"
#include "screens/GamePlayMenu.h"
#include "screens/LevelCompletedScript.h"
#include "screens/ScreenComponents.h"
#include "services/VTrackingManager.h"
#include "support/FakeAnalyticsServices.h"

namespace kf::test {
namespace {

// The fixture joins a real level, the shipped panel and a recording analytics service, so a test
// can win a tutorial and then ask ForcedUpgradeFlow what it locked. The constructor wires the
// screen, PlayTutorial seeds the stores and builds the level, and WinTutorial also clears it and
// waits for the win. The flow is reached through static calls, while the rows, prices and balance
// it reads belong to this level.
class ForcedUpgrade : public GamePlayManagerStreet {
 protected:
  ForcedUpgrade() {
    Log::SetStderrEnabled(false);
    // The base fixture's manager goes before its replacement is built, so the level's reports
    // reach the analytics service the tests read.
    shippedTracking.reset();
    TrackingServices services;
    services.analytics = &analytics;
    services.mainLoop = &queue;
    tracking = std::make_unique<VTrackingManager>(std::move(services));
    RegisterScreenComponents();
    GameObject* panelObject = Instantiate(world, "screens/LevelCompletedPanel");
    panel = panelObject ? panelObject->GetComponent<LevelCompletedScript>() : nullptr;
    // ASSERT macros return from the function and cannot be used in a constructor, hence a recorded
    // failure and a plain return.
    if (!panel) {
      ADD_FAILURE() << "no level-complete panel";
      return;
    }
    panelObject->SetActive(false);
    level->_levelCompletedScript = panel;
    // The in-level menu opens the panel at the win.
    GamePlayMenu& menus = world.CreateObject("Menus").AddComponent<GamePlayMenu>();
    // The position matters: the flow looks for the level-complete panel at index 3.
    menus._menus = {nullptr, nullptr, nullptr, panelObject, nullptr};
    menus._gamePlayManager = level;
    level->_gamePlayMenu = &menus;
    // The panel's own buttons are wired by name; one more is bound, and hidden.
    next = panel->NextLevelBtn->GetComponent<Button>();
    menu = panel->transform().Find("MenuBtn")->gameObject().GetComponent<Button>();
    restart = panel->transform().Find("RestartBtn")->gameObject().GetComponent<Button>();
    // Its handler leaves the panel, so it has to be locked although it is hidden; it is the
    // seventh button in the logged count.
    PanelButton("ReplayLater", "RestartLevelExecute").gameObject().SetActive(false);
    other = &PanelButton("ShareBtn", "Share");
    level->_healthUI = &Row("Health");
    level->_weaponTecniqueUI = &Row("WeaponTecnique");
    level->_punchPowerUI = &Row("PunchPower");
    level->_kickPowerUI = &Row("KickPower");
  }

  Button& PanelButton(const char* name, const char* handler) {
    GameObject& object = world.CreateObject(name, &panel->transform());
    Button& button = object.AddComponent<Button>();
    button.AddListener(handler, [] {});
    return button;
  }
  // The buy button is assigned by hand because the flow skips a target whose Btn is null.
  UpgradeUI& Row(const char* name) {
    GameObject& row = world.CreateObject(name, &panel->transform());
    GameObject& buy = world.CreateObject("Btn", &row.transform());
    buy.AddComponent<Button>();
    UpgradeUI& ui = row.AddComponent<UpgradeUI>();
    ui.Btn = &buy;
    return ui;
  }
  // Needs a row whose Btn is set, as the result of BuyButton is dereferenced unchecked.
  static Button& Buy(const Handle<UpgradeUI>& row) { return *row->BuyButton(); }

  // A tutorial level with the index at `tutorialIndex` and `balance` owned, won.
  void WinTutorial(int tutorialIndex, int balance) {
    PlayTutorial(tutorialIndex, balance);
    // PlayTutorial has already run the frame that brings the only thug in, so this clears the last
    // wave. The win itself is declared after a delay, which is why the next line waits for it.
    KillAllActive();
    ASSERT_TRUE(RunUntil([&] { return level->_levelCompleted; }, 4));
  }
  // The index and balance are saved before SetUpLevel because the level reads them while it is
  // built. The player exists only afterwards, so its prices are set last, to round numbers the
  // tests can add up.
  void PlayTutorial(int tutorialIndex, int balance) {
    GlobalVariables::_tutorial = true;
    DataFunctions::SaveData(Config::PP_Tutorial_Index, tutorialIndex);
    DataFunctions::SaveData(Config::PP_Orange_Count, balance);
    Layout(1)._waves = {MakeWave(1, {"enemies/Thug1"})};
    ASSERT_TRUE(level->SetUpLevel());
    player = level->_playerControl.Get();
    player->_punchUpgradePrice = 100;
    player->_weaponTecUpPrice = 60;
    Frames(1);
  }
  // Flattens each step event to "id name result", so one comparison covers both the content and
  // the order.
  std::vector<std::string> FtueSteps() const {
    std::vector<std::string> steps;
    for (const SentEvent* step : analytics.Named("ftue_step"))
      steps.push_back(*step->Param("step_id") + " " + *step->Param("step_name") + " " +
                      *step->Param("result"));
    return steps;
  }
  // A stopped pulse may stay on the object as a disabled component, so having the component is not
  // enough.
  bool Pulsing(const GameObject& object) const {
    const ButtonPulse* pulse = object.GetComponent<ButtonPulse>();
    return pulse && pulse->enabled();
  }
  // Reads the saved count, not the row's display. The key includes the fighter's id, so the level
  // must be built first; a count never saved reads as 0.
  int Stored(std::string_view countField) const {
    return DataFunctions::GetIntData(StoredKeys::UpgradeCount(player->_id, countField), 0);
  }

  // The manager holds pointers to the service and the queue. Members are destroyed in reverse
  // order, so declaring it after them lets it go first.
  FakeAnalyticsService analytics;
  MainLoopQueue queue;
  std::unique_ptr<VTrackingManager> tracking;
  LevelCompletedScript* panel = nullptr;
  PlayerControl* player = nullptr;
  Button* next = nullptr;
  Button* menu = nullptr;
  Button* restart = nullptr;
  Button* other = nullptr;
};

TEST_F(ForcedUpgrade, TheFirstTutorialWinLocksTheWayOutUntilThePunchIsBought) {
  WinTutorial(1, 70);  // 70 + 40 for the win: enough for the punch at 100
  // Winning moves the stored index from 1 to 2, and it is the new index that picks the target.
  ASSERT_EQ(ForcedUpgradeFlow::ActiveTarget(), ForcedUpgradeFlow::Target::PunchPower);
  for (Button* locked : {next, menu, restart, &Buy(level->_healthUI),
                         &Buy(level->_weaponTecniqueUI), &Buy(level->_kickPowerUI)})
    EXPECT_FALSE(locked->interactable) << locked->gameObject().name;
  EXPECT_TRUE(other->interactable) << "a button that does not leave stays";
  EXPECT_TRUE(Buy(level->_punchPowerUI).interactable);
  EXPECT_TRUE(Pulsing(*level->_punchPowerUI->Btn.Get()));
  // Seven is next, menu, restart, the hidden ReplayLater and the buy buttons of the three other
  // rows.
  EXPECT_TRUE(
      log.Contains("[ForcedUpgradeFlow] Force PunchPower started (tutorialIndex=2, "
                   "price=100, oranges=110, locked 7 buttons)"));
  EXPECT_FALSE(Buy(level->_healthUI).Click()) << "the other rows cannot be bought meanwhile";

  // The click alone buys the upgrade and ends the force; the test does not notify the flow itself.
  EXPECT_TRUE(Buy(level->_punchPowerUI).Click());
  EXPECT_FALSE(ForcedUpgradeFlow::IsForcing());
  EXPECT_EQ(Stored(Config::PP_CharacterPunchPowerUpgradeCount), 1);
  EXPECT_EQ(level->_totalOranges, 10);
  for (Button* unlocked : {next, menu, restart, &Buy(level->_healthUI)})
    EXPECT_TRUE(unlocked->interactable) << unlocked->gameObject().name;
  EXPECT_FALSE(Pulsing(*level->_punchPowerUI->Btn.Get()));
  EXPECT_TRUE(Pulsing(next->gameObject())) << "the way on is shown instead";
  EXPECT_EQ(DataFunctions::Plain().GetInt(ForcedUpgradeFlow::PP_ForcedPunchDone, 0), 1);
  EXPECT_TRUE(log.Contains(
      "[ForcedUpgradeFlow] Force PunchPower completed — buttons unlocked, pulsing Next"));
  const auto upgrades = analytics.Named("upgrade");
  // Just one event: the refused click on the health row reported nothing.
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(upgrades[0]->Param("is_forced"), "true");
  EXPECT_EQ(FtueSteps(), (std::vector<std::string>{"1 tutorial1 start", "1 tutorial1 done",
                                                   "10 force_punch start", "11 force_punch done"}));
}

TEST_F(ForcedUpgrade, AFirstWinTooPoorForThePunchForcesTheWeaponTechniqueAtTheNext) {
  WinTutorial(1, 0);  // 40 from the win, the punch costs 100
  EXPECT_FALSE(ForcedUpgradeFlow::IsForcing());
  EXPECT_TRUE(log.ContainsError(
      "[ForcedUpgradeFlow] Not enough orange to force upgrade — skip (have 40, need 100)"));
  // With the purchase out of reach, a locked screen would leave the player no way on.
  EXPECT_TRUE(next->interactable && menu->interactable);

  // 60 plus the win's 40 gives the 100 in the log line below.
  level->_totalOranges = 60;  // the second tutorial's pickups
  level->LevelCompLeted();    // and its win, the index moving on to 3
  // 100 oranges would pay for the punch too, so the index decides the target, not the balance, and
  // the missed punch is not made up for.
  ASSERT_EQ(ForcedUpgradeFlow::ActiveTarget(), ForcedUpgradeFlow::Target::WeaponTecnique);
  EXPECT_TRUE(
      log.Contains("[ForcedUpgradeFlow] Force WeaponTecnique started (tutorialIndex=3, "
                   "price=60, oranges=100, locked 7 buttons)"));
  EXPECT_FALSE(Buy(level->_punchPowerUI).interactable);
  // A punch bought anyway (its row is locked) leaves the force running.
  ForcedUpgradeFlow::NotifyUpgraded(level, ForcedUpgradeFlow::Target::PunchPower);
  EXPECT_TRUE(ForcedUpgradeFlow::IsForcing());
  EXPECT_TRUE(Buy(level->_weaponTecniqueUI).Click());
  EXPECT_FALSE(ForcedUpgradeFlow::IsForcing());
  EXPECT_EQ(DataFunctions::Plain().GetInt(ForcedUpgradeFlow::PP_ForcedUltDone, 0), 1);
  // Each target has its own flag, so the skipped punch is not marked as done.
  EXPECT_EQ(DataFunctions::Plain().GetInt(ForcedUpgradeFlow::PP_ForcedPunchDone, 0), 0);
  const std::vector<std::string> steps = FtueSteps();
  // The two tutorials' own steps come earlier in the list, so only the last two are compared.
  EXPECT_EQ(std::vector<std::string>(steps.end() - 2, steps.end()),
            (std::vector<std::string>{"12 force_ult start", "13 force_ult done"}));
}

// Every case runs at index 2 with 1000 oranges, where the punch would be forced, so what the case
// arranges is the one reason for the skip.
TEST_F(ForcedUpgrade, NoForceWhereItIsDoneAlreadyCapsOrHasNoRowToBuy) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* error;  // empty: skipped without a line
  };
  const Case cases[] = {
      {"done once", [] { DataFunctions::Plain().SetInt("forced_upgrade_punch_done", 1); }, ""},
      {"at the cap",
       [this] {
         DataFunctions::SaveData(
             StoredKeys::UpgradeCount(player->_id, Config::PP_CharacterPunchPowerUpgradeCount),
             UpgradeEconomy::MaxUpgradeCount());
       },
       "[ForcedUpgradeFlow] PunchPower already at MAX (40) — skip force"},
      {"no row", [this] { level->_punchPowerUI.Reset(); },
       "[ForcedUpgradeFlow] Target UpgradeUI/Btn is null for PunchPower — skip"},
      {"no buy button", [this] { level->_punchPowerUI->Btn.Reset(); },
       "[ForcedUpgradeFlow] Target UpgradeUI/Btn is null for PunchPower — skip"},
  };
  PlayTutorial(2, 0);
  // The last two cases reset these handles; the plain pointers let each round put them back.
  UpgradeUI* punchRow = level->_punchPowerUI.Get();
  GameObject* punchButton = punchRow->Btn.Get();
  for (const Case& c : cases) {
    ForcedUpgradeFlow::TryStartForce(nullptr);  // forget the case before
    // Empty stores drop the done flag or capped count of the case before. This has to precede
    // arrange, which writes to the new stores, and the index is saved again below for the same
    // reason.
    DataFunctions::UseInMemoryStores();
    level->_punchPowerUI = punchRow;
    punchRow->Btn = punchButton;
    // A capture for each case, since the last two expect the same line and a shared one would let
    // the first satisfy the second.
    LogCapture lines;
    c.arrange();
    GlobalVariables::_tutorial = true;
    DataFunctions::SaveData(Config::PP_Tutorial_Index, 2);
    level->_totalOranges = 1000;
    ForcedUpgradeFlow::TryStartForce(level);
    EXPECT_FALSE(ForcedUpgradeFlow::IsForcing()) << c.what;
    EXPECT_TRUE(ForcedUpgradeFlow::LockedButtons().empty()) << c.what;
    if (*c.error) {
      EXPECT_TRUE(lines.ContainsError(c.error)) << c.what;
    }
  }
}

TEST_F(ForcedUpgrade, AScreenMissingItsPanelOrButtonsIsLoggedAndNeverLocksThePlayerIn) {
  WinTutorial(3, 0);  // tutorial 3 won: no force follows
  EXPECT_FALSE(ForcedUpgradeFlow::IsForcing());
  ForcedUpgradeFlow::TryStartForce(nullptr);
  EXPECT_TRUE(
      log.ContainsError("[ForcedUpgradeFlow] GamePlayManager/PlayerControl is null — skip"));

  // The next-level button without its button, and then no panel at all.
  world.Destroy(*next);
  Frames(1);
  // Index 2 and 500 oranges against a price of 100 make the punch force due, so only the damaged
  // screen can affect the outcome.
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 2);
  level->_totalOranges = 500;
  ForcedUpgradeFlow::TryStartForce(level);
  EXPECT_TRUE(
      log.ContainsError("[ForcedUpgradeFlow] No Button component on 'NextLevelBtn' — cannot lock"));
  // One button that cannot be locked does not stop the others from being locked.
  EXPECT_FALSE(menu->interactable);

  level->_gamePlayMenu.Reset();
  ForcedUpgradeFlow::TryStartForce(level);
  EXPECT_TRUE(log.ContainsError(
      "[ForcedUpgradeFlow] LevelCompleted menu (_menus[3]) not found — navigation not locked"));
  EXPECT_TRUE(ForcedUpgradeFlow::IsForcing()) << "the purchase is still asked for";
  // The target row stays open even when the navigation cannot be found, so the purchase that ends
  // the force can still be made.
  EXPECT_TRUE(Buy(level->_punchPowerUI).interactable);
  level->SetUpUpgradeScreen();  // as the next level scene sets up its own
  EXPECT_FALSE(ForcedUpgradeFlow::IsForcing()) << "no force is left over for it";
}

}  // namespace
}  // namespace kf::test
