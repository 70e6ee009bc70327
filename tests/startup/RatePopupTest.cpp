// The rate prompt as a completed level shows it: its level, its hearts and
// its two buttons, and the store page only through the https-only call.
#include <gtest/gtest.h>

#include "level/GamePlayManager.h"
#include "level/LevelScene.h"
#include "platform/app/MainLoopQueue.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/services/SystemBridge.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "services/TEvent.h"
#include "services/VTrackingManager.h"
#include "startup/RatePopup.h"
#include "support/FakeAnalyticsServices.h"
#include "support/Simulate.h"

namespace kf::test {
namespace {

// Keeps the addresses it is asked to open and ignores the other calls, so a test can tell that the
// store page was requested without a browser.
class BrowserBridge final : public SystemBridge {
 public:
  void ShowToast(std::string_view) override {}
  void HapticStrong() override {}
  void HapticLight() override {}
  void RequestReview() override {}
  void OpenWebAddress(std::string_view address) override { opened.emplace_back(address); }
  std::vector<std::string> opened;
};

class RatePrompt : public testing::Test {
 protected:
  RatePrompt() {
    Log::SetStderrEnabled(false);
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
    GlobalVariables::Reset();
    RegisterLevelScene(world);
    SystemBridge::Use(&bridge);
    TrackingServices services;
    services.analytics = &analytics;
    services.mainLoop = &queue;
    tracking = std::make_unique<VTrackingManager>(std::move(services));
  }
  // The bridge is a member, so it is unregistered here before it is destroyed. The level number is
  // global and would otherwise carry over into the next test.
  ~RatePrompt() override {
    SystemBridge::Use(nullptr);
    GlobalVariables::Reset();
  }

  // Level `number` is won; the popup, if it opened, has had its first frame.
  RatePopup* Complete(int number) {
    GlobalVariables::_level = number;
    EXPECT_TRUE(world.LoadScene(std::string(kLevelSceneName)));
    // A requested scene stands only after a frame has run, so the level can't be looked up before
    // this.
    Frames(world, 1);
    GamePlayManager* level = world.FindObjectOfType<GamePlayManager>();
    EXPECT_TRUE(level && level->ratePopup);
    // A fatal gtest assertion can't be used in a function that returns a value, so the failure is
    // recorded above and null is returned for the caller to assert on.
    if (!level || !level->ratePopup) return nullptr;
    level->LevelCompLeted();
    Frames(world, 1);
    return level->ratePopup->GetComponent<RatePopup>();
  }
  std::vector<std::string> RateActions() const {
    std::vector<std::string> actions;
    for (const SentEvent& event : analytics.events)
      if (event.name == TEvent::RatePopup) actions.push_back(*event.Param("action"));
    return actions;
  }
  // The first child of a heart is its filled picture. Its own active flag is read, so the result
  // doesn't depend on whether the popup itself is shown.
  static std::vector<bool> Filled(const RatePopup& popup) {
    std::vector<bool> filled;
    for (const Handle<Button>& heart : popup.hearts)
      filled.push_back(heart->transform().GetChild(0)->gameObject().activeSelf());
    return filled;
  }

  // Members are destroyed from the last to the first: the world goes before the bridge and the
  // tracking manager, and that manager goes before the analytics and the queue it was given
  // pointers to.
  FakeAnalyticsService analytics;
  MainLoopQueue queue;
  std::unique_ptr<VTrackingManager> tracking;
  BrowserBridge bridge;
  World world;
};

TEST_F(RatePrompt, OpensAfterItsLevelOnly) {
  // The events add up over the three levels, so the single "show" checked after the loop also
  // proves that levels 5 and 7 reported nothing.
  for (int number : {5, 7, 6}) {
    RatePopup* popup = Complete(number);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().activeSelf(), number == 6) << "level " << number;
  }
  EXPECT_EQ(RateActions(), std::vector<std::string>{"show"});
}

TEST_F(RatePrompt, HeartsFillUpToTheOneTapped) {
  RatePopup* popup = Complete(6);
  ASSERT_TRUE(popup && popup->hearts.size() == 5);
  EXPECT_EQ(popup->rateScore, 5);
  // The score is the heart's index plus one: index 2 gives 3. Tapping index 0 afterwards lowers it
  // to 1 and empties the second and third hearts again.
  popup->hearts[2]->Click();
  EXPECT_EQ(popup->rateScore, 3);
  EXPECT_EQ(Filled(*popup), (std::vector<bool>{true, true, true, false, false}));
  popup->hearts[0]->Click();
  EXPECT_EQ(popup->rateScore, 1);
  EXPECT_EQ(Filled(*popup), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_TRUE(popup->submitBtn->interactable);
}

TEST_F(RatePrompt, LaterOnlyHides) {
  RatePopup* popup = Complete(6);
  ASSERT_NE(popup, nullptr);
  // With an address that would open, the empty list below is owed to the button and not to a
  // missing address.
  popup->storeURL = "https://store.example.com/kerbfist";
  popup->cancelBtn->Click();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(RateActions(), (std::vector<std::string>{"show", "later"}));
  EXPECT_TRUE(bridge.opened.empty());
}

TEST_F(RatePrompt, RateOpensOnlyAConfiguredHttpsStorePage) {
  struct Case {
    std::string storeURL;
    bool opened;
  };
  // The last address starts with https but holds a space and a semicolon, so the scheme alone is
  // not enough to have it opened.
  for (const Case& c : {Case{"https://store.example.com/kerbfist", true}, Case{"", false},
                        Case{"http://store.example.com/kerbfist", false},
                        Case{"https://store.example.com/x;rm -rf ~", false}}) {
    bridge.opened.clear();
    RatePopup* popup = Complete(6);
    ASSERT_NE(popup, nullptr);
    popup->storeURL = c.storeURL;
    popup->hearts[1]->Click();
    // Capturing starts after the level has been completed, so the errors counted are those of the
    // click. A refused address logs one, yet the popup still hides and "rate" is still reported.
    LogCapture log;
    popup->submitBtn->Click();
    EXPECT_FALSE(popup->gameObject().activeSelf()) << c.storeURL;
    EXPECT_EQ(RateActions().back(), "rate");
    EXPECT_EQ(bridge.opened,
              c.opened ? std::vector<std::string>{c.storeURL} : std::vector<std::string>{})
        << c.storeURL;
    EXPECT_EQ(log.Errors().empty(), c.opened) << c.storeURL;
  }
}

}  // namespace
}  // namespace kf::test
