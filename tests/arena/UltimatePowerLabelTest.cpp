// The weapon-technique row retitled as the ultimate's power.
#include <gtest/gtest.h>

#include "arena/UltimatePowerLabel.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "progression/UpgradeUI.h"

namespace kf {
namespace {

// Runs UltimatePowerLabel::Apply on a small upgrade panel and reads the widget texts and the log
// afterwards. The fixture builds a panel, a row under it and an UpgradeUI whose value and price
// texts contain the very words the search looks for, so a rename that ignored the row's own fields
// would show at once. Tests add titles in or beside the row, call Apply with a caller name, and
// expect that name in the log.
class UltimatePowerLabelTest : public testing::Test {
 protected:
  UltimatePowerLabelTest() {
    upgrade.Value = &AddText<Text>(rowObject, "Value", "Weapon 1.5");
    upgrade.Price = &AddText<Text>(rowObject, "Price", "Technique 30");
  }
  template <typename Kind>
  Kind& AddText(GameObject& parent, std::string name, std::string text) {
    Kind& widget = world.CreateObject(std::move(name), &parent.transform()).AddComponent<Kind>();
    widget.text = std::move(text);
    return widget;
  }
  LogCapture log;
  World world;
  // Declaration order matters here: the row needs its panel, the panel needs the world, and the
  // constructor body then fills in the UpgradeUI.
  GameObject& panel = world.CreateObject("UpgradePanel");
  GameObject& rowObject = world.CreateObject("WeaponTecniqueRow", &panel.transform());
  UpgradeUI& upgrade = rowObject.AddComponent<UpgradeUI>();
};

TEST_F(UltimatePowerLabelTest, AWeaponTitleSaysWeaponOrTechniqueInAnyCase) {
  struct Case {
    const char* text;
    bool title;
  };
  // Either word is enough, and the spelling "tecnique" counts as well as "technique".
  for (const Case c : {Case{"Weapon Technique", true}, Case{"WEAPON", true}, Case{"tecnique", true},
                       Case{"Weapon Tecnique", true}, Case{"TeChNiQuE +1", true},
                       Case{"Punch Power", false}, Case{"", false}})
    EXPECT_EQ(UltimatePowerLabel::IsWeaponTitle(c.text), c.title) << c.text;
}

TEST_F(UltimatePowerLabelTest, TheTitleIsRenamedButNotTheRowsValueOrPrice) {
  Text& title = AddText<Text>(rowObject, "Title", "Weapon Technique");
  Text& hidden = AddText<Text>(rowObject, "Shadow", "weapon technique");
  // An inactive label is searched too; otherwise the old title would reappear when it is shown.
  hidden.gameObject().SetActive(false);
  Text& value = *upgrade.Value.Get();
  UltimatePowerLabel::Apply(&upgrade, "GamePlayManager");
  EXPECT_EQ(title.text, "Ultimate Power");
  EXPECT_EQ(hidden.text, "Ultimate Power");
  EXPECT_EQ(value.text, "Weapon 1.5");
  EXPECT_EQ(upgrade.Price->text, "Technique 30");
  EXPECT_TRUE(
      log.Contains("[UltimatePowerLabel] GamePlayManager: renamed 'Title' to 'Ultimate Power'"));
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UltimatePowerLabelTest, AnAdvancedTextIsRenamedEvenAsTheRowsValueDisplay) {
  AdvancedText& display = AddText<AdvancedText>(rowObject, "Display", "TECHNIQUE");
  AdvancedText& caption = AddText<AdvancedText>(rowObject, "Caption", "Weapon");
  // The row's value is now an AdvancedText. A plain Text in that place keeps its content, but this
  // kind is renamed all the same. The fixture's first value text is no longer referenced by the
  // row, and nothing is checked about it.
  upgrade.Value = &display;
  UltimatePowerLabel::Apply(&upgrade, "MenuManager");
  EXPECT_EQ(display.text, "Ultimate Power");
  EXPECT_EQ(caption.text, "Ultimate Power");
  EXPECT_EQ(upgrade.Price->text, "Technique 30");
  EXPECT_TRUE(log.Contains(
      "[UltimatePowerLabel] MenuManager: renamed advanced text 'Display' to 'Ultimate Power'"));
  EXPECT_TRUE(log.Contains(
      "[UltimatePowerLabel] MenuManager: renamed advanced text 'Caption' to 'Ultimate Power'"));
}

TEST_F(UltimatePowerLabelTest, ATitleBesideTheRowIsFoundThroughItsParent) {
  // The title is a sibling of the row, so a search below the row alone would miss it.
  Text& title = AddText<Text>(panel, "WeaponTitle", "Weapon Tecnique");
  UltimatePowerLabel::Apply(&upgrade, "MenuManager");
  EXPECT_EQ(title.text, "Ultimate Power");
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UltimatePowerLabelTest, NoRowOrNoTitleIsAnErrorThatNamesTheCaller) {
  UltimatePowerLabel::Apply(nullptr, "MenuManager");
  // The value and price both contain a matching word, yet they do not count as titles, so the
  // search ends empty and reports an error.
  UltimatePowerLabel::Apply(&upgrade, "GamePlayManager");
  EXPECT_TRUE(log.ContainsError(
      "[UltimatePowerLabel] MenuManager: weaponTecnique UpgradeUI is null — assign in Inspector"));
  EXPECT_TRUE(log.ContainsError(
      "[UltimatePowerLabel] GamePlayManager: no 'Weapon/Technique' label found under "
      "WeaponTecniqueRow or its parent — rename manually in the scene (see SETUP_GUIDE.md)"));
  EXPECT_EQ(upgrade.Value->text, "Weapon 1.5");
}

}  // namespace
}  // namespace kf
