// The gift and offline popups as a screen owns them: the label and buttons,
// the videos through the ad manager, what each reward pays and reports.
#include <gtest/gtest.h>

#include "platform/app/EngineComponents.h"
#include "platform/app/WallClock.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/storage/PlainStore.h"
#include "services/AdsFixture.h"
#include "startup/GiftManager.h"
#include "startup/GiftMenu.h"
#include "startup/OfflineManager.h"
#include "startup/OfflineMenu.h"
#include "startup/PNManager.h"
#include "startup/RetentionPopups.h"
#include "startup/StartupComponents.h"
#include "startup/StoredMoment.h"

namespace kf::test {
namespace {

// Gives each test both popups hidden, a rewarded video already loaded and a screen whose callbacks
// merely record. Payments land in `paid` and redraws in `refreshes`, so the tests compare what was
// asked for without a real balance.
class RetentionPopups : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    RegisterEngineComponents();
    RegisterStartupComponents();
    GameObject& managers = world->CreateObject("Managers");
    managers.AddComponent<GiftManager>();
    managers.AddComponent<PNManager>();
    gift = Popup<GiftMenu>("screens/GiftPopup");
    offline = Popup<OfflineMenu>("screens/OfflinePopup");
    screen.owner = &world->CreateObject("Screen").AddComponent<RectTransform>();
    // The callback receives the amount first, but the pairs are stored with the source first;
    // expected values have to follow that order.
    screen.addOranges = [this](int amount, std::string_view source) {
      paid.emplace_back(std::string(source), amount);
    };
    screen.refresh = [this] { ++refreshes; };
    StartAds();
    Loaded(AdFormat::Rewarded);
  }
  void TearDown() override {
    // The offline manager is a single shared instance and holds the waiting reward, which would
    // otherwise reach the next test.
    OfflineManager::ForgetInstance();
    AdsFixture::TearDown();
  }
  template <typename View>
  View* Popup(std::string_view resource) {
    GameObject* object = Instantiate(*world, resource);
    EXPECT_NE(object, nullptr) << resource;
    if (!object) return nullptr;
    // Starts hidden, so a popup seen active later was opened by the call under test.
    object->SetActive(false);
    return object->GetComponent<View>();
  }
  // Reads the button's own flag, which stays true while the popup around it is hidden.
  static bool Shown(const Handle<Button>& button) { return button->gameObject().activeSelf(); }

  // Day 20446 since 1970 is 2025-12-24, so the clock starts at 10:00 UTC on that day. It is
  // declared before `usingClock`, which is built from it.
  SetWallClock clock{UtcTime(std::chrono::days(20446)) + std::chrono::hours(10)};
  ScopedWallClock usingClock{clock};
  GiftMenu* gift = nullptr;
  OfflineMenu* offline = nullptr;
  PopupScreen screen;
  std::vector<std::pair<std::string, int>> paid;
  int refreshes = 0;
};

TEST_F(RetentionPopups, FiveGiftVideosCountUpAndLeaveTheLoneCloseButton) {
  ASSERT_TRUE(gift);
  std::vector<std::string> labels;
  for (int video = 0; video < 5; ++video) {
    GiftPopup::ShowGiftPopup(gift);
    labels.push_back(gift->adsLeft->text);
    EXPECT_TRUE(Shown(gift->watchAds) && Shown(gift->closePopup) && !Shown(gift->close2Popup));
    EXPECT_TRUE(gift->watchAds->interactable);
    // The popup closes as soon as the video is asked for; the gift is paid when the ad service
    // reports the reward.
    GiftPopup::WatchVideoToGetGift(gift, screen);
    EXPECT_FALSE(gift->gameObject().activeSelf());
    Rewarded();
  }
  GiftPopup::ShowGiftPopup(gift);
  labels.push_back(gift->adsLeft->text);
  EXPECT_EQ(labels, (std::vector<std::string>{"0/5", "1/5", "2/5", "3/5", "4/5", "5/5"}));
  EXPECT_TRUE(!Shown(gift->watchAds) && !Shown(gift->closePopup) && Shown(gift->close2Popup));
  // The value counts down: it is the number of videos left after the claim, so the first of five
  // reports 4 and the last 0.
  EXPECT_EQ(analytics.ParamOfEach("gift_claim", "claim_index_today"),
            (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  EXPECT_EQ(analytics.ParamOfEach("gift_claim", "amount"), std::vector<std::string>(5, "100"));
  const std::vector<std::pair<std::string, int>> fiveGifts(5, {"gift_rv", 100});
  EXPECT_EQ(paid, fiveGifts);
  EXPECT_EQ(refreshes, 5);
  // Six openings for five videos, because the last one, at 5/5, is reported too.
  EXPECT_EQ(analytics.ParamOfEach("popup", "popup_name"), std::vector<std::string>(6, "gift"));
}

TEST_F(RetentionPopups, WithoutAReadyVideoTheWatchButtonIsShownStillAndNothingIsPaid) {
  mediation.ready[AdFormat::Rewarded] = false;
  GiftPopup::ShowGiftPopup(gift);
  EXPECT_TRUE(Shown(gift->watchAds));
  EXPECT_FALSE(gift->watchAds->interactable);
  // Called directly, past the disabled button: the popup still closes, and the frame that follows
  // gives a late payment the chance to show up.
  GiftPopup::WatchVideoToGetGift(gift, screen);
  Frame();
  EXPECT_FALSE(gift->gameObject().activeSelf());
  EXPECT_TRUE(paid.empty());
}

TEST_F(RetentionPopups, TheOfflineRewardIsClaimedOrDoubledAfterItsCap) {
  struct Case {
    bool doubled;
    std::pair<std::string, int> paid;
  };
  // Two hours pay 100 and four pay 200 in the test below, so 30 hours at that rate would be 1500;
  // the cap holds it at 1000. The video doubles the capped amount, to 2000.
  for (const Case& c : {Case{false, {"offline", 1000}}, Case{true, {"offline_x2_rv", 2000}}}) {
    paid.clear();
    // The stored moment decides how long the player was away, so it is written before the popup is
    // shown. Each case writes it again because the claim before it used up the reward.
    DataFunctions::Plain().SetString(OfflineManager::kLastimePlay,
                                     StoredMoment::Text(clock.UtcNow() - std::chrono::hours(30)));
    OfflinePopup::ShowOfflinePopup(offline);
    EXPECT_EQ(offline->goldText->text, "You got <Color=yellow>1000</color> gold");
    EXPECT_TRUE(Shown(offline->claimPopup) && Shown(offline->doublePopup) &&
                !Shown(offline->closePopup));
    if (c.doubled) {
      OfflinePopup::WatchVideoToGetOffline(offline, screen);
      Rewarded();
    } else {
      OfflinePopup::ClaimOfflineReward(offline, screen);
    }
    EXPECT_EQ(paid, (std::vector<std::pair<std::string, int>>{c.paid}));
    // Both ways of claiming leave nothing waiting, so the same absence can't be paid twice.
    EXPECT_EQ(OfflineManager::getInstance()->offlineReward, 0);
    EXPECT_EQ(analytics.Named("offline_claim").back()->Param("capped"), "true");
    EXPECT_EQ(analytics.Named("offline_claim").back()->Param("doubled"),
              c.doubled ? "true" : "false");
    // The report carries the real absence of 30 hours, not the hours that the cap pays for.
    EXPECT_EQ(analytics.Named("offline_claim").back()->Param("hours_away"), "30");
  }
  // Each claim schedules one set of reminders, whether it was doubled or not.
  EXPECT_EQ(analytics.Named("notification_scheduled").size(), 2u);
}

TEST_F(RetentionPopups, AClosedOfflinePopupComesBackLargerAndNothingWaitingShowsOnlyClose) {
  DataFunctions::Plain().SetString(OfflineManager::kLastimePlay,
                                   StoredMoment::Text(clock.UtcNow() - std::chrono::hours(2)));
  OfflinePopup::ShowOfflinePopup(offline);
  EXPECT_EQ(OfflineManager::getInstance()->offlineReward, 100);
  // Closing doesn't claim: the absence keeps counting from the same stored moment, so 100 after
  // two hours becomes 200 after four.
  OfflinePopup::CloseOfflinePopup(offline);
  clock.Advance(2 * 3600.0);  // a level played meanwhile
  OfflinePopup::ShowOfflinePopup(offline);
  EXPECT_EQ(offline->goldText->text, "You got <Color=yellow>200</color> gold");
  OfflinePopup::ClaimOfflineReward(offline, screen);
  // The clock has not moved since the claim, so there is nothing to offer and the lone close
  // button takes over.
  OfflinePopup::ShowOfflinePopup(offline);
  EXPECT_TRUE(!Shown(offline->claimPopup) && !Shown(offline->doublePopup) &&
              Shown(offline->closePopup));
}

}  // namespace
}  // namespace kf::test
