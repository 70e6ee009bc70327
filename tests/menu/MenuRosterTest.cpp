// The menu's fighter roster: browsing, equipping, buying, and the milestone
// fighters that cannot be bought.
#include "fighters/CharacterControl.h"
#include "menu/MenuFixture.h"
#include "progression/UpgradeUI.h"

namespace kf::test {
namespace {

// Helpers for walking through the roster on the hero panel, which must be open before BrowseTo is
// called. Tests prepare ownership, balance and stored choice before OpenMenu, then compare what
// the panel shows with what was stored and reported.
class MenuRoster : public MenuFixture {
 protected:
  // Browses to the fighter with `id` on the hero panel.
  void BrowseTo(int id) {
    // Goes by id and not by position, because the ids have gaps. The step count is bounded by the
    // roster's size, so an id that is not there fails the assertion below instead of looping for
    // ever.
    for (std::size_t step = 0; step < menu->_chs.size() && Shown()._id != id; ++step)
      ASSERT_TRUE(Press("SelectChar(1)"));
    ASSERT_EQ(Shown()._id, id);
  }
  // A missing Button component reads as not interactable.
  bool UnlockInteractable() const {
    const Button* buy = menu->_unlockBtn->GetComponent<Button>();
    return buy && buy->interactable;
  }
  // The health upgrade's button is checked on behalf of the upgrade panel.
  bool BuyButtonsShown() const { return Shows(menu->_healthUI->Btn); }
};

// Covers the kinds of fighter the panel tells apart: owned (0 and 2), locked behind a level (1 and
// 5) and for sale (8). Fighter 2 shows that an earned milestone fighter is treated like any other
// owned one.
TEST_F(MenuRoster, MilestoneFightersShowTheirLevelOwnedOnesThePlayButtonOthersTheirPrice) {
  Returning();
  DataFunctions::SaveData(StoredKeys::CharacterOwned(2), 1);  // earned Agent S already
  OpenMenu();
  ASSERT_TRUE(Press("OpenHeroPanel"));
  struct Case {
    int id;
    bool owned;
    std::string_view price;  // the unlock button's text when not owned
    bool buyable;
  };
  for (const Case& c :
       {Case{0, true, "", false}, Case{1, false, "Reach Level 5", false}, Case{2, true, "", false},
        Case{5, false, "Reach Level 50", false}, Case{8, false, "1500", true}}) {
    SCOPED_TRACE(c.id);
    BrowseTo(c.id);
    EXPECT_EQ(Shows(menu->_playBtn), c.owned);
    EXPECT_EQ(Shows(menu->_unlockBtn), !c.owned);
    EXPECT_EQ(BuyButtonsShown(), c.owned);
    // The upgrade panel stays visible for a fighter not yet owned, but dimmed to 0.75.
    EXPECT_EQ(menu->_upgradePanelGroup->alpha, c.owned ? 1.0f : 0.75f);
    // The unlock button is hidden for owned fighters, so `price` and `buyable` mean nothing in
    // their rows.
    if (!c.owned) {
      EXPECT_EQ(TextOf(menu->_unlockPriceText), c.price);
      EXPECT_EQ(UnlockInteractable(), c.buyable);
    }
    EXPECT_EQ(TextOf(menu->_playerName), Shown()._name);
  }
  // The guard holds even when the button is pressed by other means.
  BrowseTo(1);
  // With this much gold a refusal cannot come from a short balance, only from the milestone guard.
  // The method is called directly, because the button itself is not interactable for this fighter.
  Balance(100000);
  LogCapture log;
  menu->UnlockCharacter();
  EXPECT_FALSE(CharacterMilestones::IsUnlocked(1));
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"[MenuManager] UnlockCharacter blocked: character id 1 is a "
                                     "milestone reward (Reach Level 5) — not purchasable"});
}

TEST_F(MenuRoster, WithoutMilestonesEveryFighterCanBeBought) {
  Returning();
  // Changed before OpenMenu, so the menu starts with this setting.
  manager->character_milestones = "";
  OpenMenu();
  Press("OpenHeroPanel");
  // Starts at 1 because the first fighter is on show when the panel opens; one step forward per
  // turn then visits the rest of the roster once.
  for (std::size_t index = 1; index < menu->_chs.size(); ++index) {
    Press("SelectChar(1)");
    SCOPED_TRACE(Shown()._id);
    EXPECT_TRUE(UnlockInteractable());
    EXPECT_EQ(TextOf(menu->_unlockPriceText), std::to_string(Shown()._price));
  }
}

// 1600 - 1500 leaves 100, which must agree in the menu's count, the stored balance, the text on
// screen and the reported balance. Buying also equips, so there is no separate press on the equip
// button.
TEST_F(MenuRoster, BuyingAFighterSpendsItsPriceReportsItAndEquipsIt) {
  Returning();
  Balance(1600);
  OpenMenu();
  Press("OpenHeroPanel");
  BrowseTo(8);
  ASSERT_TRUE(Press("UnlockCharacter"));
  EXPECT_EQ(menu->_orangeCount, 100);
  EXPECT_EQ(StoredBalance(), 100);
  EXPECT_EQ(TextOf(menu->_orangeCountText), "100");
  EXPECT_TRUE(CharacterMilestones::IsUnlocked(8));
  EXPECT_TRUE(Shows(menu->_playBtn));
  EXPECT_FALSE(Shows(menu->_unlockBtn));
  EXPECT_FALSE(Shows(menu->EquipHeroBtn));  // it is the equipped one now
  // The browsed and the equipped position are equal, so leaving the panel has nothing to undo.
  EXPECT_EQ(menu->_characterIndTemp, menu->_characterInd);
  const auto spend = analytics.Named("currency_spend");
  // Exactly one report, and the entry read below is sure to exist.
  ASSERT_EQ(spend.size(), 1u);
  EXPECT_EQ(spend[0]->Param("amount"), "1500");
  EXPECT_EQ(spend[0]->Param("sink"), "character_unlock");
  EXPECT_EQ(spend[0]->Param("balance_after"), "100");
  const auto unlock = analytics.Named("character_unlock");
  ASSERT_EQ(unlock.size(), 1u);
  EXPECT_EQ(unlock[0]->Param("character_id"), "8");
  EXPECT_EQ(unlock[0]->Param("method"), "purchase");
  EXPECT_EQ(unlock[0]->Param("price"), "1500");
  // Leaving the panel keeps the bought fighter, and playing remembers it.
  Press("OpenMainPanel");
  EXPECT_EQ(Shown()._id, 8);
  // Starting a game hands the choice over: the fighter's prefab path goes to the level and its id
  // to the save.
  Press("PlayGame");
  EXPECT_EQ(GlobalVariables::_player, "fighters/Gentleman");
  EXPECT_EQ(DataFunctions::GetSelectedCharacterId(), 8);
}

// One gold short of 1500 is the nearest miss. The balance must stay whole, and the report names
// the full price, not the missing 1.
TEST_F(MenuRoster, AShortBalanceBuysNothingAndSaysWhatWasNeeded) {
  Returning();
  Balance(1499);
  OpenMenu();
  Press("OpenHeroPanel");
  BrowseTo(8);
  Press("UnlockCharacter");
  EXPECT_FALSE(CharacterMilestones::IsUnlocked(8));
  EXPECT_EQ(StoredBalance(), 1499);
  const auto insufficient = analytics.Named("currency_insufficient");
  ASSERT_EQ(insufficient.size(), 1u);
  EXPECT_EQ(insufficient[0]->Param("needed"), "1500");
  EXPECT_EQ(insufficient[0]->Param("item_id"), "char_8");
}

TEST_F(MenuRoster, BrowsingWithoutEquippingIsUndoneByLeavingTheHeroPanel) {
  Returning();
  // The equip button shows only for an owned fighter, so fighter 1 is given to the player first.
  DataFunctions::SaveData(StoredKeys::CharacterOwned(1), 1);
  OpenMenu();
  Press("OpenHeroPanel");
  BrowseTo(1);
  EXPECT_TRUE(Shows(menu->EquipHeroBtn));  // owned and not the equipped one
  // From fighter 1 the first step back reaches fighter 0 and the second passes the start of the
  // roster.
  Press("SelectChar(-1)");
  Press("SelectChar(-1)");  // wraps round to the last fighter
  EXPECT_EQ(Shown()._id, 8);
  Press("OpenMainPanel");
  EXPECT_EQ(Shown()._id, 0);
  EXPECT_TRUE(Shows(menu->mainPanel));
  EXPECT_FALSE(Shows(menu->heroPanel));
  // Equipping keeps the choice.
  Press("OpenHeroPanel");
  BrowseTo(1);
  ASSERT_TRUE(Press("OnEquipHero"));
  EXPECT_FALSE(Shows(menu->EquipHeroBtn));
  Press("OpenMainPanel");
  EXPECT_EQ(Shown()._id, 1);
  // Only the shown fighter stands on the stage.
  int standing = 0;
  // The roster keeps a copy of each fighter in the scene, and browsing must switch off the one it
  // leaves.
  for (const Handle<GameObject>& copy : menu->_chs) standing += copy->activeSelf() ? 1 : 0;
  EXPECT_EQ(standing, 1);
  const auto selects = analytics.Named("character_select");
  ASSERT_FALSE(selects.empty());
  // The first selection happens when the menu shows its fighter; no fighter came before it, which
  // is reported as -1.
  EXPECT_EQ(selects[0]->Param("character_id"), "0");
  EXPECT_EQ(selects[0]->Param("from_id"), "-1");
}

// 7 is in the roster. 3 falls in a gap between the ids and 99 lies beyond them, and both lead to
// fighter 0. The browsed and equipped positions must agree in each case, or the menu would open
// with a change pending.
TEST_F(MenuRoster, TheStoredFighterIsShownAndOneOutsideTheRosterFallsBackToTheFirst) {
  struct Case {
    int stored;
    int shown;
  };
  for (const Case c : {Case{7, 7}, Case{3, 0}, Case{99, 0}}) {
    SCOPED_TRACE(c.stored);
    Returning();
    DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, c.stored);
    OpenMenu();
    EXPECT_EQ(Shown()._id, c.shown);
    EXPECT_EQ(menu->_characterIndTemp, menu->_characterInd);
  }
}

TEST_F(MenuRoster, APlayerWhoWonLevel12BeforeMilestonesGetsFighters1And2AtTheMenuStart) {
  Returning();
  Open(1, 13);
  // Capturing starts before the menu opens, because the sweep runs while the menu starts.
  LogCapture log;
  OpenMenu();
  EXPECT_TRUE(CharacterMilestones::IsUnlocked(1));
  EXPECT_TRUE(CharacterMilestones::IsUnlocked(2));
  EXPECT_FALSE(CharacterMilestones::IsUnlocked(4));
  EXPECT_TRUE(log.Contains("[MenuManager] Milestone sweep: unlocked 2 character(s)"));
  // The starting fighter and the two just unlocked; fighter 4 asks for more than this player has
  // reached.
  EXPECT_EQ(menu->CountOwnedCharacters(), 3);
}

TEST_F(MenuRoster, UpgradesAreBoughtForTheShownFighterWithTheMenusBalance) {
  Returning();
  Balance(500);  // more than the shown fighter's first health upgrade costs
  OpenMenu();
  Press("OpenHeroPanel");
  // The label counts the fighter's punches and kicks together.
  EXPECT_EQ(TextOf(menu->_comboText),
            std::to_string(Shown().GetComponent<CharacterControl>()->_punches.size() +
                           Shown().GetComponent<CharacterControl>()->_kicks.size()) +
                " Combos");
  // The weapon technique is sold as the ultimate's power.
  const Transform* title = menu->_weaponTecniqueUI->transform().Find("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->gameObject().GetComponent<Text>()->text, "Ultimate Power");
  // Read before the click, while no upgrade has been bought, so that it is the price actually
  // charged.
  const int price = Shown()._healthUpPrice;  // no growth at count 0
  ASSERT_TRUE(menu->_healthUI->BuyButton()->Click());
  EXPECT_EQ(StoredBalance(), 500 - price);
  EXPECT_EQ(DataFunctions::GetIntData(StoredKeys::UpgradeCount(0, ".ChHUC"), 0), 1);
  // One health upgrade adds 0.5 to the effective health and leaves the base value as it was.
  EXPECT_EQ(Shown()._healthU, Shown()._health + 0.5f);
  const auto upgrade = analytics.Named("upgrade");
  ASSERT_EQ(upgrade.size(), 1u);
  EXPECT_EQ(upgrade[0]->Param("is_forced"), "false");
}

}  // namespace
}  // namespace kf::test
