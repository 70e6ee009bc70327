// The daily gift's and the offline reward's popups in the main menu, pressed
// as a player presses them: what they show, what each video and claim pays
// into the menu's balance, and what they report.
#include <gtest/gtest.h>

#include "level/LevelScene.h"
#include "menu/MenuManager.h"
#include "menu/MenuScene.h"
#include "platform/app/WallClock.h"
#include "platform/scene/Resources.h"
#include "platform/storage/PlainStore.h"
#include "progression/CharacterMilestones.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/UpgradeUI.h"
#include "services/AdsFixture.h"
#include "startup/GiftManager.h"
#include "startup/GiftMenu.h"
#include "startup/OfflineManager.h"
#include "startup/OfflineMenu.h"
#include "startup/PNManager.h"
#include "startup/StoredMoment.h"

namespace kf::test {
namespace {

// Presses real buttons in a loaded menu scene, with the ads and the wall clock under the test's
// control. SetUp leaves one rewarded video loaded and a stored balance of 40, and the totals the
// tests expect are counted from that 40. A test writes the stored state it wants first and then
// calls OpenMenu, because the popups are decided while the menu starts.
class MenuPopups : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    // These values are static and outlive the world, so they are reset here as well as in
    // TearDown; otherwise progress from another test in the same process would show in this menu.
    GlobalVariables::Reset();
    CharacterMilestones::Reset();
    RegisterMenuScene(*world);
    RegisterLevelScene(*world);
    GameObject& managers = world->CreateObject("Managers");
    managers.AddComponent<GiftManager>();
    managers.AddComponent<PNManager>();
    StartAds();
    Loaded(AdFormat::Rewarded);
    DataFunctions::SaveData(Config::PP_FirstLaunchBattleDone, 1);
    DataFunctions::SaveData(Config::PP_Orange_Count, 40);
  }
  void TearDown() override {
    // The test's own static state goes first and the base fixture's last, the reverse of SetUp.
    OfflineManager::ForgetInstance();
    GlobalVariables::Reset();
    CharacterMilestones::Reset();
    AdsFixture::TearDown();
  }

  // Loads the menu scene, runs two frames so that its objects have started, and points `menu` at
  // the new manager. It may be called several times in a test; whatever was reached through the
  // earlier menu has to be fetched again afterwards, as Gift() and Offline() do.
  MenuManager& OpenMenu() {
    EXPECT_TRUE(world->LoadScene(std::string(kMenuSceneName)));
    Frame();
    Frame();
    menu = world->FindObjectOfType<MenuManager>();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
  // Presses the first live button wired to `handler`, as a player's tap does.
  bool Press(std::string_view handler) {
    // The result is the first matching button's own Click(), so a refused click gives false just
    // as a missing button does, and later buttons with the same handler are not tried.
    for (Button* button : world->FindObjectsOfType<Button>())
      if (button->onClick == handler) return button->Click();
    return false;
  }
  // Sets back the stored moment of the last play instead of moving the clock, so the absence ends
  // at the clock's present time. It takes effect only at the next OpenMenu.
  void AwayFor(std::chrono::hours hours) {
    DataFunctions::Plain().SetString(OfflineManager::kLastimePlay,
                                     StoredMoment::Text(clock.UtcNow() - hours));
  }
  GiftMenu& Gift() { return *menu->giftMenu->GetComponent<GiftMenu>(); }
  OfflineMenu& Offline() { return *menu->offlineMenu->GetComponent<OfflineMenu>(); }
  // An empty handle counts as not shown, and so does a button that is active itself but sits under
  // a hidden popup.
  static bool Shown(const Handle<Button>& button) {
    return button && button->gameObject().activeInHierarchy();
  }

  // The clock starts ten hours into a UTC day and must be declared before `usingClock`, which
  // refers to it and is destroyed first.
  SetWallClock clock{UtcTime(std::chrono::days(20446)) + std::chrono::hours(10)};
  ScopedWallClock usingClock{clock};
  MenuManager* menu = nullptr;
};

// Five videos at 100 each take the balance from 40 through 140, 240, 340 and 440 to 540. The label
// counts the videos already watched, upwards, while the reported claim index counts down from 4 to
// 0.
TEST_F(MenuPopups, FiveGiftVideosPayTheMenuAndLeaveTheLoneCloseButton) {
  OpenMenu();
  ASSERT_TRUE(menu->giftMenu && menu->offlineMenu);
  EXPECT_FALSE(menu->giftMenu->activeSelf());
  std::vector<std::string> labels;
  for (int video = 0; video < 5; ++video) {
    ASSERT_TRUE(Press("ShowGiftPopup"));
    labels.push_back(Gift().adsLeft->text);
    EXPECT_TRUE(Shown(Gift().watchAds) && Shown(Gift().closePopup) && !Shown(Gift().close2Popup));
    ASSERT_TRUE(Press("WatchVideoToGetGift"));
    // The popup closes as the video starts, so the payment that follows must reach the menu
    // without it.
    EXPECT_FALSE(menu->giftMenu->activeSelf());
    Rewarded();
    EXPECT_EQ(menu->_orangeCount, 40 + 100 * (video + 1));
  }
  // A sixth opening is still allowed, but it offers no video: only the second close button is
  // left.
  ASSERT_TRUE(Press("ShowGiftPopup"));
  labels.push_back(Gift().adsLeft->text);
  EXPECT_EQ(labels, (std::vector<std::string>{"0/5", "1/5", "2/5", "3/5", "4/5", "5/5"}));
  EXPECT_TRUE(!Shown(Gift().watchAds) && !Shown(Gift().closePopup) && Shown(Gift().close2Popup));
  EXPECT_EQ(analytics.ParamOfEach("gift_claim", "claim_index_today"),
            (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  EXPECT_EQ(analytics.ParamOfEach("currency_earn", "source"),
            std::vector<std::string>(5, "gift_rv"));
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count, 0), 540);
  EXPECT_EQ(menu->_orangeCountText->text, "540");
  ASSERT_TRUE(Press("CloseGiftPopup"));
  EXPECT_FALSE(menu->giftMenu->activeSelf());
}

// The order of the passes matters: the fresh visit leaves the moment from which the second pass
// measures its 24 minutes. Neither visit may report a popup.
TEST_F(MenuPopups, AFreshSaveOrAShortAbsenceShowsNoOfflinePopup) {
  for (const bool fresh : {true, false}) {
    if (!fresh) clock.Advance(0.4 * 3600);  // 0.4 hours after the first visit
    OpenMenu();
    EXPECT_FALSE(menu->offlineMenu->activeSelf()) << (fresh ? "fresh" : "0.4 hours away");
  }
  EXPECT_TRUE(analytics.Named("popup").empty());
}

// While a reward waits the popup shows only claim and double; it goes away
// unclaimed when its close handler runs (the back key) or when the doubling
// video is closed before its end.
TEST_F(MenuPopups, AClosedOfflinePopupReturnsLargerAfterALevel) {
  for (const bool byVideo : {false, true}) {
    SCOPED_TRACE(byVideo ? "video closed early" : "closed");
    // The event lists checked below hold a single entry for the pass, so the events of the
    // previous pass have to go.
    analytics.events.clear();
    AwayFor(std::chrono::hours(2));
    OpenMenu();
    ASSERT_TRUE(menu->offlineMenu->activeSelf());
    EXPECT_EQ(Offline().goldText->text, "You got <Color=yellow>100</color> gold");
    if (byVideo) {
      ASSERT_TRUE(Press("WatchVideoToGetOffline"));
      // Displayed followed by Hidden with no reward between them is a video closed early. Another
      // video is then loaded, since this one is spent.
      Notify(AdFormat::Rewarded, AdNotice::Displayed);
      Notify(AdFormat::Rewarded, AdNotice::Hidden);
      Frame();
      Loaded(AdFormat::Rewarded);
    } else {
      menu->CloseOfflinePopup();
    }
    EXPECT_FALSE(menu->offlineMenu->activeSelf());
    EXPECT_EQ(menu->_orangeCount, 40);

    ASSERT_TRUE(Press("PlayGame"));
    Seconds(1);
    ASSERT_EQ(world->activeScene(), "Level");
    // The unclaimed reward is not lost: 100 for the first two hours and 100 for the two spent in
    // the level make the 200 offered next, and 40 + 200 gives 240.
    clock.Advance(2 * 3600.0);  // a long level
    OpenMenu();
    ASSERT_TRUE(menu->offlineMenu->activeSelf());
    EXPECT_EQ(Offline().goldText->text, "You got <Color=yellow>200</color> gold");
    ASSERT_TRUE(Press("ClaimOfflineReward"));
    EXPECT_FALSE(menu->offlineMenu->activeSelf());
    EXPECT_EQ(menu->_orangeCount, 240);
    EXPECT_EQ(analytics.ParamOfEach("currency_earn", "source"),
              std::vector<std::string>{"offline"});
    EXPECT_EQ(analytics.ParamOfEach("offline_claim", "doubled"), std::vector<std::string>{"false"});
    // One report in the whole pass, although the menu has been opened twice by now.
    EXPECT_EQ(analytics.ParamOfEach("notification_scheduled", "count"),
              std::vector<std::string>{"6"});

    OpenMenu();  // claimed: nothing waits
    EXPECT_FALSE(menu->offlineMenu->activeSelf());
    // Puts back the starting balance, so that the second pass can expect the same totals.
    DataFunctions::SaveData(Config::PP_Orange_Count, 40);
  }
}

TEST_F(MenuPopups, TheDoubledOfflineRewardPaysTwiceTheCapAndRefreshesTheFighterPanel) {
  // The cap is set before the menu opens and works out the reward. At the 50 an hour seen in the
  // test above, ten hours would give 500, so the cap of 300 decides.
  manager->offline_cap = 300;
  AwayFor(std::chrono::hours(10));
  OpenMenu();
  ASSERT_TRUE(menu->offlineMenu->activeSelf());
  EXPECT_EQ(Offline().goldText->text, "You got <Color=yellow>300</color> gold");
  EXPECT_TRUE(Offline().doublePopup->interactable);
  const std::string price = menu->_healthUI->Price->text;
  // A marker that no refill would write: finding the former price again at the end proves that the
  // payment redrew the panel.
  menu->_healthUI->Price->text = "stale";
  ASSERT_TRUE(Press("WatchVideoToGetOffline"));
  EXPECT_FALSE(menu->offlineMenu->activeSelf());
  EXPECT_EQ(menu->_orangeCount, 40);  // nothing until the video has paid
  Rewarded();
  // The doubling comes after the cap: 2 * 300 = 600, and 40 + 600 = 640.
  EXPECT_EQ(menu->_orangeCount, 640);
  EXPECT_EQ(analytics.ParamOfEach("currency_earn", "source"),
            std::vector<std::string>{"offline_x2_rv"});
  EXPECT_EQ(analytics.ParamOfEach("offline_claim", "amount"), std::vector<std::string>{"600"});
  EXPECT_EQ(analytics.ParamOfEach("offline_claim", "capped"), std::vector<std::string>{"true"});
  // A reward left standing here could be claimed a second time.
  EXPECT_EQ(OfflineManager::getInstance()->offlineReward, 0);
  EXPECT_EQ(menu->_healthUI->Price->text, price);  // the panel is filled again
}

}  // namespace
}  // namespace kf::test
