// The daily gift's popup inside a level: opened with the gifts watched today,
// closed by its buttons, and a video's reward paid into the level's balance.
#include <gtest/gtest.h>

#include "level/GamePlayManager.h"
#include "level/LevelScene.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "services/VTrackingManager.h"
#include "startup/GiftManager.h"
#include "startup/GiftMenu.h"
#include "startup/RetentionPopups.h"
#include "support/Simulate.h"

namespace kf::test {
namespace {

class LevelGift : public testing::Test {
 protected:
  LevelGift() {
    Log::SetStderrEnabled(false);
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
    GlobalVariables::Reset();
    GlobalVariables::_level = 1;
    RegisterLevelScene(world);
    world.CreateObject("Managers").AddComponent<GiftManager>();
    EXPECT_TRUE(world.LoadScene(std::string(kLevelSceneName)));
    Frames(world, 1);
    level = world.FindObjectOfType<GamePlayManager>();
  }
  ~LevelGift() override { GlobalVariables::Reset(); }

  VTrackingManager tracking;
  World world;
  GamePlayManager* level = nullptr;
};

TEST_F(LevelGift, OpensWithTheGiftsWatchedAndClosesByItsButton) {
  ASSERT_TRUE(level && level->giftMenu);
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
  LogCapture log;
  GiftMenu* popup = level->giftMenu->GetComponent<GiftMenu>();
  popup->watchAds->interactable = true;  // as if a video were ready
  ASSERT_TRUE(popup->watchAds->Click());
  Frames(world, 2);
  EXPECT_FALSE(level->giftMenu->activeSelf());
  EXPECT_EQ(level->_totalOranges, before);
  EXPECT_EQ(GiftManager::instance->countAds, 5);
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace kf::test
