// The panels' templates: each builds with its script on the root and every
// widget reference filled; a broken reference is reported with its file and
// field, and the panel fills what it still has.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "screens/PanelFixture.h"

namespace kf::test {
namespace {

// Two kinds of panel are checked here: the game's own, built by the base fixture, and small ones
// written as JSON in a test and built by BuildPanel. Wiring errors are logged while a panel is
// being built, so a test that looks for them opens its LogCapture before building. The tests with
// broken panels then call the script's methods to show that it copes with empty references.
class PanelContentTest : public PanelFixture {
 protected:
  // A panel written out in the test, built as the level builds its own; the
  // script on its root is returned.
  template <typename Script>
  Script& BuildPanel(const char* text, const char* source) {
    templates_.push_back(Template::Parse(text, source));
    // Text that does not parse leaves a null template; no object is made then, and ScriptOnRoot is
    // given a null root along with the source name.
    GameObject* root = templates_.back() ? Instantiate(world, *templates_.back()) : nullptr;
    return ScriptOnRoot<Script>(root, source);
  }

 private:
  // Keeps each parsed template until the test ends. As a member of the derived class it is
  // destroyed before the base fixture's world.
  std::vector<std::unique_ptr<Template>> templates_;
};

TEST_F(PanelContentTest, GameOverPanelWiresEveryWidget) {
  LogCapture log;
  const GameOverScript& panel = GameOverPanel();
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_TRUE(panel._getupMessageText);
  EXPECT_TRUE(panel._levelCompletedPercentText);
  EXPECT_TRUE(panel._collectedOrangesText);
  EXPECT_TRUE(panel._totalOrangesCountText);
  EXPECT_TRUE(panel._reviveForOrangeBtn);
  EXPECT_TRUE(panel._reviveForOrangeCountText);
  EXPECT_TRUE(panel._leftSide);
  EXPECT_TRUE(panel._rightSide);
  EXPECT_TRUE(
      panel._reviveForOrangeBtn->gameObject().transform().IsChildOf(panel._leftSide->transform()))
      << "the revive offer hides with the left side";
}

TEST_F(PanelContentTest, LevelCompletedPanelWiresEveryWidget) {
  LogCapture log;
  const LevelCompletedScript& panel = LevelCompletedPanel();
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_TRUE(panel._collectedOrangesText);
  EXPECT_TRUE(panel._videoBonusOrangesText);
  EXPECT_TRUE(panel._totalOrangesCountText);
  EXPECT_TRUE(panel._doubleYourOrangeText);
  EXPECT_TRUE(panel.CommingSoonText);
  EXPECT_TRUE(panel.NextLevelBtn);
  // An assertion, not an expectation, because the next line dereferences the button.
  ASSERT_TRUE(panel._doubleOrangeBtn);
  const Transform& button = panel._doubleOrangeBtn->transform();
  // The pulsing pieces are the children at index 1 and 2, so there must be at least three.
  ASSERT_GE(button.childCount(), 3);
  for (int child : {1, 2}) {
    const Animator* pulse = button.GetChild(child)->gameObject().GetComponent<Animator>();
    ASSERT_NE(pulse, nullptr) << "child " << child;
    EXPECT_NE(pulse->controller(), nullptr) << "child " << child;
  }
}

TEST_F(PanelContentTest, PanelsSurviveFramesWithTheirPulsingButton) {
  LevelCompletedScript& completed = LevelCompletedPanel();
  GameOverPanel();
  // Opened after both panels are built, so only errors from filling and from the two frames count.
  // The bonus of 0 keeps the pulses running during those frames.
  LogCapture log;
  completed.FillValues(10, 0, 10);
  world.Frame(1.0f / 60.0f);
  world.Frame(1.0f / 60.0f);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(PanelContentTest, BrokenReferenceIsReportedAndThePanelFillsTheRest) {
  // Two faults are mixed here: "Nowhere" names an object that does not exist, while
  // _reviveForOrangeBtn and _rightSide are left out altogether. Each has its own wording in the
  // log.
  const char* text = R"({
    "name": "Broken",
    "components": [{"type": "GameOverScript", "_getupMessageText": "Taunt", "_collectedOrangesText": "Nowhere",
                    "_totalOrangesCountText": "Total", "_leftSide": "Total"}],
    "children": [{"name": "Taunt", "components": [{"type": "Text"}]},
                 {"name": "Total", "components": [{"type": "Text"}]}]
  })";
  LogCapture log;
  GameOverScript& panel = BuildPanel<GameOverScript>(text, "screens/Broken.json");
  EXPECT_TRUE(
      log.ContainsError("screens/Broken.json: field 'components[0]._collectedOrangesText'"));
  EXPECT_TRUE(log.ContainsError(
      "screens/Broken.json: field 'components[0]._reviveForOrangeBtn' is missing"));
  EXPECT_TRUE(
      log.ContainsError("screens/Broken.json: field 'components[0]._rightSide' is missing"));

  // Several widgets are null at this point. The fill has to step over them and still reach the
  // total, which shows 77.
  panel.FillValues(50.0f, 4, 77, false, 25);
  EXPECT_FALSE(panel._getupMessageText->text.empty());
  EXPECT_EQ(panel._totalOrangesCountText->text, "77");
}

TEST_F(PanelContentTest, AuthoredTauntsReplaceTheFixedOnesUnlessEmpty) {
  const char* text = R"({
    "name": "Taunting",
    "components": [{"type": "GameOverScript", "_getupMessageText": "Taunt",
                    "GetupMessages": ["Again!"], "GetupMessagesEarly": []}],
    "children": [{"name": "Taunt", "components": [{"type": "Text"}]}]
  })";
  LogCapture log;
  GameOverScript& panel = BuildPanel<GameOverScript>(text, "screens/Taunting.json");
  EXPECT_TRUE(log.ContainsError("field 'components[0].GetupMessagesEarly' is empty"));
  // The empty list in the JSON is reported and ignored, leaving the script's own four messages in
  // place.
  EXPECT_EQ(panel.GetupMessagesEarly.size(), 4u);
  // At 80 percent the text comes from GetupMessages and not the early list. With a single entry
  // there, the result is certain however one is picked.
  panel.FillValues(80.0f, 0, 0, true, 0);
  EXPECT_EQ(panel._getupMessageText->text, "Again!");
}

TEST_F(PanelContentTest, DoubleButtonWithoutItsPiecesIsReported) {
  const char* text = R"({
    "name": "Bare",
    "components": [{"type": "LevelCompletedScript", "_doubleOrangeBtn": "Double"}],
    "children": [{"name": "Double", "components": [{"type": "Button"}]}]
  })";
  LogCapture log;
  LevelCompletedScript& panel = BuildPanel<LevelCompletedScript>(text, "screens/Bare.json");
  EXPECT_TRUE(log.ContainsError("has no CanvasGroup to dim"));
  // The log counts children from 1, so children 2 and 3 are the ones at index 1 and 2.
  EXPECT_TRUE(log.ContainsError("whose child 2 has no Animator to pulse"));
  EXPECT_TRUE(log.ContainsError("whose child 3 has no Animator to pulse"));

  // The bonus of 8 closes the offer. With no CanvasGroup to dim and no Animator to stop, the
  // button must still become unpressable.
  panel.FillValues(8, 8, 16);
  // Neither the next-level button nor the coming-soon text is wired in this panel, so the call has
  // to manage without both.
  panel.CheckNextLevelExists(3);
  EXPECT_FALSE(panel._doubleOrangeBtn->interactable);
}

}  // namespace
}  // namespace kf::test
