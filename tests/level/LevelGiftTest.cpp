// The daily gift's popup inside a level: opened from the level-complete
// panel's gift button with the gifts watched today, closed by its buttons, and
// a video's reward paid into the level's balance.
#include <gtest/gtest.h>

#include "level/GamePlayManager.h"
#include "level/LevelScene.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "screens/GamePlayMenu.h"
#include "services/AdsFixture.h"
#include "services/VTrackingManager.h"
#include "startup/GiftManager.h"
#include "startup/GiftMenu.h"
#include "startup/RetentionPopups.h"
#include "support/Simulate.h"

namespace kf::test {
namespace {

// Runs the gift popup inside a real level scene, from opening it to the payment of the reward.
// LevelGift loads the level without an ad service to check the counter, the close button and a
// video that cannot be shown; LevelGiftVideo adds the fake ad service and follows a tap through to
// balance, store, label and analytics. Both set up content, stores and the gift manager before
// they load the scene, and look up the GamePlayManager after one frame. Static game state is reset
// around each test.
class LevelGift : public testing::Test {
 protected:
  // Stores and globals are set before the scene loads, so the level starts from known values. A
  // constructor cannot use ASSERT, so a failed load does not stop here; that is why the tests
  // begin by checking level and giftMenu.
  LevelGift() {
    Log::SetStderrEnabled(false);
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
    GlobalVariables::Reset();
    GlobalVariables::_level = 1;
    RegisterLevelScene(world);
    // Created outside the scene and before it loads; the tests still reach it through
    // GiftManager::instance afterwards.
    world.CreateObject("Managers").AddComponent<GiftManager>();
    EXPECT_TRUE(world.LoadScene(std::string(kLevelSceneName)));
    Frames(world, 1);
    level = world.FindObjectOfType<GamePlayManager>();
  }
  ~LevelGift() override { GlobalVariables::Reset(); }

  // Declared before world and therefore destroyed after it, so it outlives the objects of the
  // level.
  VTrackingManager tracking;
  World world;
  GamePlayManager* level = nullptr;
};

TEST_F(LevelGift, OpensWithTheGiftsWatchedAndClosesByItsButton) {
  ASSERT_TRUE(level && level->giftMenu);
  // The store holds the gifts left, not those watched: 3 left of 5 is shown as 2/5. It is written
  // after the scene has loaded, so the popup has to pick up the count when it opens.
  DataFunctions::Plain().SetInt(GiftManager::kCountAds, 3);
  level->ShowGiftPopup();
  GiftMenu* popup = level->giftMenu->GetComponent<GiftMenu>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(level->giftMenu->activeSelf());
  EXPECT_EQ(popup->adsLeft->text, "2/5");
  ASSERT_TRUE(popup->closePopup->Click());
  EXPECT_FALSE(level->giftMenu->activeSelf());
}

TEST_F(LevelGift, WithoutAnAdManagerTheVideoPaysNothingAndThePopupStaysClosed) {
  ASSERT_TRUE(level && level->giftMenu);
  const int before = level->_totalOranges;
  level->ShowGiftPopup();
  // Opened after the popup, so the one error expected below comes from the tap or the frames after
  // it.
  LogCapture log;
  GiftMenu* popup = level->giftMenu->GetComponent<GiftMenu>();
  popup->watchAds->interactable = true;  // as if a video were ready
  ASSERT_TRUE(popup->watchAds->Click());
  Frames(world, 2);
  EXPECT_FALSE(level->giftMenu->activeSelf());
  EXPECT_EQ(level->_totalOranges, before);
  // The gifts left stay at the full 5: a video that was not shown uses none up.
  EXPECT_EQ(GiftManager::instance->countAds, 5);
  EXPECT_EQ(log.Errors().size(), 1u);
}

// A level on the fake ad service, with a rewarded video loaded.
class LevelGiftVideo : public AdsFixture {
 protected:
  // The base goes first because it provides the world used below. A failed ASSERT in SetUp also
  // keeps the test body from running.
  void SetUp() override {
    AdsFixture::SetUp();
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    GlobalVariables::Reset();
    GlobalVariables::_level = 1;
    // Saved before the scene loads, so the level begins with a balance of 40.
    DataFunctions::SaveData(Config::PP_Orange_Count, 40);
    RegisterLevelScene(*world);
    world->CreateObject("Managers").AddComponent<GiftManager>();
    StartAds();
    // The rewarded video is ready before the level exists, so the popup's button can be tapped
    // without waiting.
    Loaded(AdFormat::Rewarded);
    ASSERT_TRUE(world->LoadScene(std::string(kLevelSceneName)));
    Frame();
    level = world->FindObjectOfType<GamePlayManager>();
    ASSERT_TRUE(level && level->giftMenu && level->_gamePlayMenu);
  }
  void TearDown() override {
    GlobalVariables::Reset();
    AdsFixture::TearDown();
  }
  // Taps the first button on screen wired to `handler`, as a player does.
  bool Press(std::string_view handler) {
    // Hidden buttons with the same handler are passed over, so the search goes on to one that can
    // be seen.
    for (Button* button : world->FindObjectsOfType<Button>())
      if (button->onClick == handler && button->gameObject().activeInHierarchy())
        return button->Click();
    // No visible button has this handler. The test relies on this to show that the gift button is
    // absent during play.
    return false;
  }

  GamePlayManager* level = nullptr;
};

TEST_F(LevelGiftVideo, TheLevelCompletePanelsGiftButtonOpensThePopupAndAVideoPaysAHundred) {
  EXPECT_FALSE(Press("ShowGiftPopup")) << "no gift button while the level is played";
  // Brings up the panel that holds the gift button; the same Press failed just before.
  level->_gamePlayMenu->LevelCompletedMenu();
  ASSERT_TRUE(Press("ShowGiftPopup"));
  GiftMenu& popup = *level->giftMenu->GetComponent<GiftMenu>();
  EXPECT_TRUE(level->giftMenu->activeSelf());
  EXPECT_EQ(popup.adsLeft->text, "0/5");

  ASSERT_TRUE(Press("WatchVideoToGetGift"));
  EXPECT_FALSE(level->giftMenu->activeSelf());
  // The reward arrives when the popup is already closed, so paying it must not depend on the popup
  // being open.
  Rewarded();
  // The 40 saved in SetUp plus 100 for the video. The same sum must reach the store and the label
  // on screen.
  EXPECT_EQ(level->_totalOranges, 140);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count, 0), 140);
  EXPECT_EQ(level->_orangeCountText->text, "140");
  EXPECT_EQ(analytics.ParamOfEach("currency_earn", "source"), std::vector<std::string>{"gift_rv"});
  EXPECT_EQ(analytics.ParamOfEach("currency_earn", "amount"), std::vector<std::string>{"100"});
  // The first claim reports 4 and not 1, in line with a count of gifts left that goes down from 5.
  EXPECT_EQ(analytics.ParamOfEach("gift_claim", "claim_index_today"),
            std::vector<std::string>{"4"});
}

}  // namespace
}  // namespace kf::test
