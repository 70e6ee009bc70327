/*
 * Checks the upgrade panel from button click to stored count, covering the shown texts, payment,
 * limits and tracking. The fixture builds the widgets in a World and hands the panel its
 * surroundings as callbacks, so balance, fighter and forced state are plain fields a test can set.
 * A purchase flows back through those callbacks into the spend list, the notified stats and the
 * recorded tracking lines. The panel reads counts from the static DataFunctions stores, which the
 * fixture replaces around a test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/UpgradePanel.h"
#include "progression/UpgradeUI.h"
#include "services/VTrackingManager.h"

namespace kf {

namespace {

// Turns tracking calls into text lines in one list, so a single comparison covers their arguments,
// their order and the absence of further calls.
struct RecordedTracking : UpgradeTracking {
  std::vector<std::string> lines;
  void CurrencyInsufficient(int needed, int balance, std::string_view sink,
                            std::string_view itemId) override {
    lines.push_back("insufficient " + std::to_string(needed) + " " + std::to_string(balance) + " " +
                    std::string(sink) + " " + std::string(itemId));
  }
  void Upgrade(std::string_view stat, int countAfter, int price, bool isMaxed, bool isForced,
               int characterId) override {
    // The words maxed and forced appear only when their flag is set, so a line without them also
    // proves the flag was false.
    lines.push_back("upgrade " + std::string(stat) + " " + std::to_string(countAfter) + " " +
                    std::to_string(price) + (isMaxed ? " maxed" : "") +
                    (isForced ? " forced" : "") + " ch" + std::to_string(characterId));
  }
  void UpgradeTotal(int total) override { lines.push_back("total " + std::to_string(total)); }
  void FirstUpgradeFree() override { lines.push_back("first_upgrade_free"); }
};

// A screen with an upgrade panel: four rows of widgets, a balance, a fighter.
class UpgradePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderrEnabled(false);
    DataFunctions::UseInMemoryStores();
    widgets.nameText = &world.CreateObject("Name").AddComponent<Text>();
    widgets.comboText = &world.CreateObject("Combos").AddComponent<Text>();
    GameObject& panel = world.CreateObject("Panel");
    widgets.group = &panel.AddComponent<CanvasGroup>();
    widgets.health = &MakeRow("Health", panel);
    widgets.weaponTecnique = &MakeRow("WeaponTecnique", panel);
    widgets.punch = &MakeRow("Punch", panel);
    widgets.kick = &MakeRow("Kick", panel);
    fighter.id = 7;
    fighter.name = "Kerb";
    // With a growth of 0.15 these base prices give exact halves for weapon and punch after one
    // upgrade, 57.5 and 34.5.
    fighter._healthUpPrice = 100;
    fighter._weaponTecUpPrice = 50;
    fighter._punchUpgradePrice = 30;
    fighter._kickUpgradePrice = 40;
    fighter._healthU = 10.0f;
    fighter._weaponTecniqueU = 0.6f;
    fighter._punchPowerU = 1.2f;
    fighter._kickPowerU = 1.8f;
    fighter.comboCount = 12;
  }
  void TearDown() override {
    DataFunctions::UseInMemoryStores();
    Log::SetStderrEnabled(true);
  }

  // Builds one row as a child of the panel. The World owns the objects, and the returned reference
  // is to a component inside it.
  UpgradeUI& MakeRow(const std::string& name, GameObject& panel) {
    GameObject& row = world.CreateObject(name, &panel.transform());
    UpgradeUI& ui = row.AddComponent<UpgradeUI>();
    ui.Value = &world.CreateObject("Value", &row.transform()).AddComponent<Text>();
    ui.Price = &world.CreateObject("Price", &row.transform()).AddComponent<Text>();
    ui.Bar = &world.CreateObject("Bar", &row.transform()).AddComponent<Image>();
    GameObject& button = world.CreateObject("Btn", &row.transform());
    // The Button sits on the child object, while the row refers to the object itself, because the
    // panel hides the button by deactivating that object.
    button.AddComponent<Button>();
    ui.Btn = &button;
    return ui;
  }

  // The screen's own pieces, as the level-complete screen or the menu has them.
  std::unique_ptr<UpgradePanel> MakePanel(bool levelComplete) {
    // The two flags are what separates the screens here: the menu shows the combo count, the
    // level-complete screen feeds the forced upgrade.
    UpgradeScreenOptions options;
    options.showsComboCount = !levelComplete;
    options.feedsForcedUpgrade = levelComplete;
    options.balance = [this] { return balance; };
    // The count is a signed change, not a new total: buying for 30 arrives as -30. The resulting
    // balance is saved here, by the screen's callback.
    options.setOrangeCount = [this](int count, std::string_view source) {
      balance += count;
      DataFunctions::SaveData(Config::PP_Orange_Count, balance);
      spends.push_back(std::string(source));
    };
    // Hands out a copy made at the time of the call, so the panel sees new stats only by asking
    // again after a recompute.
    options.fighter = [this] { return std::optional<UpgradeFighter>(fighter); };
    // Only punch follows its stored count: one upgrade gives 1.0 + 0.2 * 1 = 1.2. The other stats
    // keep their values from SetUp.
    options.recomputeFighterStats = [this] {
      fighter._punchPowerU = 1.0f + 0.2f * DataFunctions::GetIntData("7.ChPPUC", 0);
    };
    options.forcedUpgradeRunning = [this] { return forcing; };
    options.notifyForcedUpgrade = [this](UpgradeStat stat) { notified.push_back(stat); };
    options.tracking = &tracking;
    auto panel = std::make_unique<UpgradePanel>(widgets, options);
    // Without this step a Click would not reach the panel's upgrade methods.
    panel->BindBuyButtons();
    return panel;
  }

  Button& BuyButton(const Handle<UpgradeUI>& row) { return *row->BuyButton(); }

  // Declared first and so destroyed last, after the widgets that refer to objects in it.
  World world;
  UpgradePanelWidgets widgets;
  UpgradeFighter fighter;
  int balance = 0;
  bool forcing = false;
  std::vector<std::string> spends;
  std::vector<UpgradeStat> notified;
  RecordedTracking tracking;
};

}  // namespace

TEST_F(UpgradePanelTest, RowsShowOneDecimalValuesBarsAndPrices) {
  VTrackingManager manager;
  auto panel = MakePanel(false);
  panel->FillUpgradeUI();
  EXPECT_EQ(widgets.nameText->text, "Kerb");
  EXPECT_EQ(widgets.comboText->text, "12 Combos");
  // The weapon value is shown times ten, so 0.6 reads "6.0", and its bar fills to a fifth of the
  // raw value, 0.12. The other stats are shown unscaled.
  EXPECT_EQ(widgets.weaponTecnique->Value->text, "6.0");
  EXPECT_FLOAT_EQ(widgets.weaponTecnique->Bar->fillAmount, 0.12f);
  EXPECT_EQ(widgets.health->Value->text, "10.0");
  EXPECT_FLOAT_EQ(widgets.health->Bar->fillAmount, 10.0f / 72.5f);
  EXPECT_EQ(widgets.punch->Value->text, "1.2");
  EXPECT_FLOAT_EQ(widgets.kick->Bar->fillAmount, 1.8f / 24.0f);
  DataFunctions::SaveData("7.ChWTUC", 1);
  // Saving a count does not touch the row; this call reads the counts again and rewrites the
  // prices, here 50 * 1.15 = 57.5, shown as 58.
  panel->CheckUpgradeCounts();
  EXPECT_EQ(widgets.health->Price->text, "100");
  EXPECT_EQ(widgets.weaponTecnique->Price->text, "58");
}

TEST_F(UpgradePanelTest, AtTheCapTheRowShowsMaxAndItsButtonIsOff) {
  VTrackingManager manager;
  manager.upgrade_max_count = 10;
  auto panel = MakePanel(false);
  struct Case {
    int stored;
    int cap;
    const char* price;
    bool interactable;
  };
  // At count 9 of 10 one purchase is left, for 100 * (1 + 0.15 * 9) = 235. A count above the cap,
  // 12 of 5, is treated like one that has just reached it.
  const Case cases[] = {
      {9, 10, "235", true}, {10, 10, "MAX", false}, {12, 5, "MAX", false}, {3, 40, "145", true}};
  for (const Case& c : cases) {
    // The same panel serves all cases, so the cap has to be read anew at each check and not
    // remembered from construction.
    manager.upgrade_max_count = c.cap;
    DataFunctions::SaveData("7.ChHUC", c.stored);
    panel->CheckUpgradeCounts();
    EXPECT_EQ(widgets.health->Price->text, c.price) << c.stored << "/" << c.cap;
    EXPECT_EQ(BuyButton(widgets.health).interactable, c.interactable) << c.stored << "/" << c.cap;
    EXPECT_EQ(DataFunctions::GetIntData("7.ChHUC", 0), c.stored);  // never reduced
  }
}

// Stored counts the panel never wrote, and a cap the remote values got wrong:
// a negative count is bought from 0 at the base price, a negative cap is the
// built-in 20, a count above the cap stays as it is, and a near-limit total
// does not wrap around.
TEST_F(UpgradePanelTest, CountsAndCapsOutOfTheirRangeNeitherCheapenNorLockNorLoseUpgrades) {
  struct Case {
    int stored;
    int cap;
    int kick;  // another stat's stored count, for the total
    const char* price;
    int storedAfterClick;
    std::vector<std::string> tracked;
  };
  constexpr int most = std::numeric_limits<int>::max();
  // A count of 12 under the cap of -5 costs 100 * (1 + 0.15 * 12) = 280, since the cap falls back
  // to 20. In the last row 3 plus the largest int stays at the largest int in the reported total.
  const Case cases[] = {
      {-3, 40, 0, "100", 1, {"upgrade health 1 100 ch7", "total 1"}},
      {12, -5, 0, "280", 13, {"upgrade health 13 280 ch7", "total 13"}},
      {45, 40, 0, "MAX", 45, {}},
      {most, 40, 0, "MAX", most, {}},
      {2, 40, most, "130", 3, {"upgrade health 3 130 ch7", "total 2147483647"}},
  };
  VTrackingManager manager;
  auto panel = MakePanel(false);
  for (const Case& c : cases) {
    manager.upgrade_max_count = c.cap;
    DataFunctions::SaveData("7.ChHUC", c.stored);
    DataFunctions::SaveData("7.ChKPUC", c.kick);
    tracking.lines.clear();
    panel->CheckUpgradeCounts();
    EXPECT_EQ(widgets.health->Price->text, c.price) << c.stored << "/" << c.cap;
    // More than the highest price in the table, so a refused purchase can only be due to the cap.
    balance = 1000;
    BuyButton(widgets.health).Click();
    EXPECT_EQ(DataFunctions::GetIntData("7.ChHUC", 0), c.storedAfterClick)
        << c.stored << "/" << c.cap;
    EXPECT_EQ(tracking.lines, c.tracked) << c.stored << "/" << c.cap;
  }
}

TEST_F(UpgradePanelTest, ABalanceEqualToThePriceBuysAndLeavesZero) {
  VTrackingManager manager;
  auto panel = MakePanel(false);
  panel->FillUpgradeUI();
  balance = 30;
  EXPECT_TRUE(BuyButton(widgets.punch).Click());
  EXPECT_EQ(balance, 0);
  // The default of -1 tells a saved balance of 0 from one that was never saved.
  EXPECT_EQ(DataFunctions::GetIntData("OC", -1), 0);
  EXPECT_EQ(DataFunctions::GetIntData("7.ChPPUC", 0), 1);
  EXPECT_EQ(spends, std::vector<std::string>{"upg_punch"});
  EXPECT_EQ(widgets.punch->Value->text, "1.2");  // recomputed: 1.0 + 0.2
  EXPECT_EQ(widgets.punch->Price->text, "34");   // 34.5 to even
  EXPECT_EQ(tracking.lines, (std::vector<std::string>{"upgrade punch 1 30 ch7", "total 1"}));

  tracking.lines.clear();
  // Click still returns true: lack of oranges does not switch the button off, and the refusal
  // happens inside the purchase, which reports the price and the balance instead.
  EXPECT_TRUE(BuyButton(widgets.punch).Click());  // 0 oranges for a price of 34
  EXPECT_EQ(DataFunctions::GetIntData("7.ChPPUC", 0), 1);
  EXPECT_EQ(tracking.lines, std::vector<std::string>{"insufficient 34 0 upg_punch punch"});
}

TEST_F(UpgradePanelTest, TheLevelScreenFeedsTheForcedUpgradeAndSendsTheFirstStepOnce) {
  VTrackingManager manager;
  auto panel = MakePanel(true);
  balance = 1000;
  // The forced state is read at the moment of purchase, so only the punch upgrade counts as
  // forced.
  forcing = true;
  panel->UpgradePunchPower();
  forcing = false;
  panel->UpgradeWeaponTecnique();
  panel->UpgradeHealth();
  panel->UpgradeKickPower();
  // Only punch and weapon purchases are passed on, the weapon one even though nothing is forced
  // any more; health and kick are not.
  EXPECT_EQ(notified, (std::vector<UpgradeStat>{UpgradeStat::Punch, UpgradeStat::WeaponTecnique}));
  // The first-step event waits for the first purchase that is not forced, the second one here, and
  // follows its total line. The later purchases do not send it again.
  EXPECT_EQ(tracking.lines,
            (std::vector<std::string>{"upgrade punch 1 30 forced ch7", "total 1",
                                      "upgrade weptec 1 50 ch7", "total 2", "first_upgrade_free",
                                      "upgrade health 1 100 ch7", "total 3",
                                      "upgrade kick 1 40 ch7", "total 4"}));
  // The mark lies in the plain store, apart from the protected upgrade counts.
  EXPECT_EQ(DataFunctions::Plain().GetInt("tracked_first_upgrade"), 1);
}

TEST_F(UpgradePanelTest, TheMenuNeverCountsAPurchaseAsForcedNorSendsTheFirstStep) {
  VTrackingManager manager;
  // With a cap of 1 the first purchase already reaches it, which is why its line says maxed.
  manager.upgrade_max_count = 1;
  auto panel = MakePanel(false);
  balance = 1000;
  // The screen reports a forced upgrade, but the menu's options do not feed it, so the flag must
  // have no effect.
  forcing = true;
  panel->UpgradePunchPower();
  EXPECT_TRUE(notified.empty());
  EXPECT_EQ(tracking.lines, (std::vector<std::string>{"upgrade punch 1 30 maxed ch7", "total 1"}));
  EXPECT_FALSE(DataFunctions::Plain().HasKey("tracked_first_upgrade"));
}

TEST_F(UpgradePanelTest, WithoutTheManagerNothingIsReportedAndPricesStayAtBase) {
  auto panel = MakePanel(true);
  balance = 100;
  panel->UpgradeHealth();
  // The first purchase used up the 100 oranges, so this one is refused and the count stays at 1.
  panel->UpgradeHealth();
  EXPECT_EQ(balance, 0);
  EXPECT_EQ(DataFunctions::GetIntData("7.ChHUC", 0), 1);
  // Neither the purchase nor the refusal is tracked while there is no manager.
  EXPECT_TRUE(tracking.lines.empty());
}

TEST_F(UpgradePanelTest, TheMenuDimsThePanelAndHidesBuyButtonsForAFighterNotOwned) {
  auto panel = MakePanel(false);
  panel->ActiveDeactiveUpgradeButtons(false);
  // Dimming goes through the group on the panel object, which is the parent of the four rows.
  EXPECT_EQ(widgets.group->alpha, 0.75f);
  EXPECT_FALSE(widgets.kick->Btn->activeSelf());
  // The click is refused because the button's object is inactive, so nothing can be bought for
  // this fighter.
  EXPECT_FALSE(BuyButton(widgets.kick).Click());
  panel->ActiveDeactiveUpgradeButtons(true);
  EXPECT_EQ(widgets.group->alpha, 1.0f);
  EXPECT_TRUE(widgets.kick->Btn->activeSelf());
}

}  // namespace kf
