// The chapter popup from the game's own template on a bare screen, and from
// broken templates written by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/EngineComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "screens/ButtonPulse.h"
#include "screens/ChapterCompleteUI.h"
#include "screens/ScreenComponents.h"
#include "support/Simulate.h"

namespace kf {
namespace {

// Shows the chapter popup through its static Show call and checks its widgets, log lines and close
// callback. The game's own content serves by default, and UseContent swaps in a template written
// to a temporary directory. The content root and the popup instance are static state outside the
// fixture, so the constructor and destructor both put the root back and unload what was loaded.
// The callback from Shown counts into `closed`, which lets tests tell one call from none or two.
class ChapterPopupTest : public testing::Test {
 protected:
  ChapterPopupTest() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    Resources::Unload();
    RegisterEngineComponents();
    RegisterScreenComponents();
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    // Gives the canvas a child before the popup arrives; without it, the check that the popup is
    // the last sibling would hold wherever it was inserted.
    world.CreateObject("Panel", &canvas.transform()).AddComponent<RectTransform>();
  }
  ~ChapterPopupTest() override {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    Resources::Unload();
    if (!brokenContent.empty()) std::filesystem::remove_all(brokenContent);
  }

  // Returns a reference, so a missing popup is recorded as a failure and replaced by a bare
  // component. The test then runs on to its end instead of dereferencing null.
  ChapterCompleteUI& Shown(int chapter, int image, int next, int reward) {
    ChapterCompleteUI::Show(world, chapter, image, next, reward, [this] { ++closed; });
    ChapterCompleteUI* popup = ChapterCompleteUI::Instance();
    if (!popup) {
      ADD_FAILURE() << "no popup for chapter " << chapter;
      popup = &world.CreateObject("Stand-in").AddComponent<ChapterCompleteUI>();
    }
    return *popup;
  }
  // Content holding only a popup template of the test's own.
  void UseContent(const std::string& popupTemplate) {
    // The process id keeps test processes running at the same time out of each other's directory.
    // Within one test the path stays the same, so a second call overwrites the earlier template.
    brokenContent = std::filesystem::temp_directory_path() /
                    ("kerbfist-chapter-popup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(brokenContent);
    // An empty string writes no file, but it does not delete one left by an earlier call in the
    // same test either.
    if (!popupTemplate.empty())
      std::ofstream(brokenContent / "ChapterCompleteUI.json") << popupTemplate;
    Resources::SetContentRoot(brokenContent);
    Resources::Unload();
  }
  int PopupsInScene() const {
    int count = 0;
    // Destroyed objects can stay in the list until the frame ends, so those already marked are not
    // counted.
    for (const auto& object : world.objects())
      if (object->name == "ChapterCompleteUI" && !object->IsBeingDestroyed()) ++count;
    return count;
  }

  LogCapture log;
  World world;
  GameObject& canvas = world.CreateObject("Canvas");
  int closed = 0;
  std::filesystem::path brokenContent;
};

TEST_F(ChapterPopupTest, ShowsTheChapterItsBonusAndThePreviewOfTheNext) {
  ChapterCompleteUI& popup = Shown(15, 7, 8, 372);
  EXPECT_EQ(popup.gameObject().name, "ChapterCompleteUI");
  EXPECT_EQ(popup.transform().parent(), &canvas.transform());
  EXPECT_EQ(popup.transform().GetSiblingIndex(), canvas.transform().childCount() - 1) << "on top";
  EXPECT_EQ(popup._titleText->text, "CHAPTER 15 COMPLETE!");
  EXPECT_EQ(popup._rewardText->text, "+372");
  EXPECT_EQ(popup._chapterImage->sprite, "ui_chapter/image_chap_7");
  EXPECT_TRUE(popup._chapterImage->enabled());
  EXPECT_TRUE(popup._chapterImage->preserveAspect);
  EXPECT_TRUE(popup._nextGroup->activeSelf());
  EXPECT_EQ(popup._nextChapterImage->sprite, "ui_chapter/image_chap_8");
  EXPECT_EQ(popup._nextChapterLabel->text, "Next: Chapter 16");
  const ButtonPulse* pulse = popup._claimButton->GetComponent<ButtonPulse>();
  EXPECT_TRUE(pulse && pulse->enabled()) << "the claim button pulses";
  EXPECT_TRUE(log.Contains("[ChapterCompleteUI] Shown: chapter 15, reward 372"));
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_EQ(closed, 0);
}

TEST_F(ChapterPopupTest, TheLastChapterHasNoNextChapterToShow) {
  // The next picture index of 1 is a valid one, so the group is hidden because of the chapter and
  // not because of a bad index.
  ChapterCompleteUI& popup = Shown(16, 8, 1, 500);
  EXPECT_EQ(popup._titleText->text, "CHAPTER 16 COMPLETE!");
  EXPECT_FALSE(popup._nextGroup->activeSelf());
}

TEST_F(ChapterPopupTest, APictureIndexOutsideTheEightPicturesIsLoggedAndHidden) {
  // 0 and 9 lie just outside the valid range of 1 to 8. The same index goes to both pictures,
  // which is why the error is expected twice.
  for (int index : {0, 9}) {
    LogCapture lines;
    ChapterCompleteUI& popup = Shown(3, index, index, 10);
    const std::string error =
        "[ChapterCompleteUI] Chapter image index out of range: " + std::to_string(index);
    EXPECT_EQ(lines.Errors(), std::vector<std::string>({error, error})) << index;
    EXPECT_FALSE(popup._chapterImage->enabled()) << index;
    EXPECT_FALSE(popup._nextChapterImage->enabled()) << index;
    // Closing here keeps the next round's Show from logging that it replaces an open popup, which
    // would break the exact comparison of errors.
    popup.Close();
  }
}

TEST_F(ChapterPopupTest, ASecondShowReplacesTheOpenPopup) {
  ChapterCompleteUI& first = Shown(1, 1, 2, 100);
  ChapterCompleteUI& second = Shown(2, 2, 3, 200);
  // The replaced popup is gone from the count after this frame. From here on `first` serves only
  // for its address.
  test::Frames(world, 1);
  EXPECT_EQ(PopupsInScene(), 1);
  EXPECT_EQ(ChapterCompleteUI::Instance(), &second);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(second._titleText->text, "CHAPTER 2 COMPLETE!");
  int replaced = 0;
  for (const std::string& error : log.Errors())
    replaced +=
        error == "[ChapterCompleteUI] Show called while a popup is already open — replacing it";
  EXPECT_EQ(replaced, 1);
}

TEST_F(ChapterPopupTest, TheClaimButtonClosesThePopupAndCallsBackOnce) {
  ChapterCompleteUI& popup = Shown(1, 1, 2, 100);
  // A second Setup must not add a second Close listener, or one click would run Close twice.
  popup.Setup(1, 1, 2, 100);  // set up again: the button still closes it once
  Button& claim = *popup._claimButton->GetComponent<Button>();
  int bound = 0;
  for (const ClickListener& listener : claim.listeners()) bound += listener.handler == "Close";
  EXPECT_EQ(bound, 1);
  EXPECT_TRUE(claim.Click());
  // The second click lands before a frame has run, while the button object still exists, and must
  // not call back again.
  claim.Click();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup._claimButton->GetComponent<ButtonPulse>()->enabled());
  EXPECT_EQ(ChapterCompleteUI::Instance(), nullptr);
  test::Frames(world, 1);
  EXPECT_EQ(PopupsInScene(), 0);
  EXPECT_TRUE(log.Contains("[ChapterCompleteUI] Closed"));
}

// The callback must come even when nothing can be shown, because the caller waits on it to go on.
// Each case stops the build at a different point: loading the template, finding a canvas, finding
// the component on the root.
TEST_F(ChapterPopupTest, APopupThatCannotBeBuiltStillCallsBackOnce) {
  struct Case {
    const char* what;
    std::string popupTemplate;  // empty: no template at all
    bool screen;
    const char* error;
  };
  const std::string plain = R"({"name": "Popup", "components": [{"type": "RectTransform"}]})";
  // The case without a template has to come first, since UseContent would leave a file from an
  // earlier case in place.
  for (const Case& c : {
           Case{"no template", "", true,
                "[ChapterCompleteUI] Popup template 'ChapterCompleteUI' not found in Resources — "
                "popup skipped (reward already granted)"},
           Case{"no screen", plain, false,
                "[ChapterCompleteUI] No Canvas found in scene — popup skipped (reward already "
                "granted)"},
           Case{"no behaviour", plain, true,
                "[ChapterCompleteUI] Template 'ChapterCompleteUI' has no ChapterCompleteUI "
                "component on its root — popup skipped (reward already granted)"},
       }) {
    LogCapture lines;
    UseContent(c.popupTemplate);
    // A world of its own is needed because the fixture's world already has a canvas, which would
    // defeat the "no screen" case.
    World scene;
    if (c.screen) scene.CreateObject("Canvas").AddComponent<Canvas>();
    int calls = 0;
    ChapterCompleteUI::Show(scene, 1, 1, 2, 100, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_TRUE(lines.ContainsError(c.error)) << c.what;
    EXPECT_EQ(ChapterCompleteUI::Instance(), nullptr) << c.what;
    test::Frames(scene, 1);
    // Nothing half built may stay in the scene once the frame has passed.
    for (const auto& object : scene.objects()) EXPECT_NE(object->name, "ChapterCompleteUI");
  }
}

TEST_F(ChapterPopupTest, MissingPiecesAreLoggedOneByOneAndThePopupStillShows) {
  UseContent(R"({"name": "Popup", "components": [{"type": "ChapterCompleteUI"}]})");
  ChapterCompleteUI::Show(world, 4, 4, 5, 60, [this] { ++closed; });
  EXPECT_NE(ChapterCompleteUI::Instance(), nullptr);
  // The exact list also shows that the unassigned next-chapter pieces are not reported as errors.
  EXPECT_EQ(log.Errors(), std::vector<std::string>({
                              "[ChapterCompleteUI] _titleText is null — assign in Inspector",
                              "[ChapterCompleteUI] _chapterImage is null — assign in Inspector",
                              "[ChapterCompleteUI] _rewardText is null — assign in Inspector",
                              "[ChapterCompleteUI] _claimButton is null — assign in Inspector",
                          }));
  // Here the claim button is assigned, but its object carries no Button. The popup from the first
  // half is still open, so this Show also logs a replacement; the check therefore looks for one
  // error instead of comparing the whole list.
  UseContent(R"({"name": "Popup", "components": [{"type": "ChapterCompleteUI",
                 "_claimButton": "Claim"}], "children": [{"name": "Claim"}]})");
  LogCapture lines;
  ChapterCompleteUI::Show(world, 4, 4, 5, 60);
  EXPECT_TRUE(lines.ContainsError("[ChapterCompleteUI] _claimButton has no Button component"));
}

}  // namespace
}  // namespace kf
