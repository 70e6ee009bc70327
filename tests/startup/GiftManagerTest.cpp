/*
 * Checks how many gift videos a player has left and when the count is refilled. Most tests launch
 * the game at a chosen local time, take gifts through the shared instance, then move the clock or
 * launch again and compare the manager's count with the stored one. The count runs from 0 to 5,
 * and it is stored beside the time of the last gift, from which a launch decides on the refill.
 * Stores, clock and world come from the fixture.
 */
#include <gtest/gtest.h>

#include "platform/storage/PlainStore.h"
#include "startup/GiftManager.h"
#include "startup/StartupFixture.h"
#include "startup/StoredMoment.h"

namespace kf::test {
namespace {

class GiftWindow : public StartupFixture {
 protected:
  PlainStore& plain() { return DataFunctions::Plain(); }
  // Needs a launch first, since it goes through the instance. The results are ignored, so asking
  // for more gifts than are left goes unnoticed here.
  void WatchGifts(int count) {
    for (int i = 0; i < count; ++i) GiftManager::instance->GetGift();
  }
};

TEST_F(GiftWindow, AFirstLaunchHasFiveGiftsAndBothClocksAtNow) {
  Launch(At(1, 10));
  OfflineManager::getInstance()->Init();  // the main menu's first visit
  ASSERT_TRUE(GiftManager::instance);
  EXPECT_EQ(GiftManager::instance->countAds, 5);
  EXPECT_EQ(plain().GetInt(GiftManager::kCountAds), 5);
  const std::string now = StoredMoment::Text(clock.UtcNow());
  EXPECT_EQ(plain().GetString(GiftManager::kLastimeWatch), now);
  EXPECT_EQ(plain().GetString(OfflineManager::kLastimePlay), now);
}

TEST_F(GiftWindow, RefillsAtTheFirstLaunchAFullDayAfterTheLastGiftVideo) {
  struct Case {
    LocalTime relaunch;
    int expected;
  };
  // The last gift is taken on day 1 at 20:00. At 19:59 the next day 23 h 59 min have passed and 5
  // - 3 = 2 gifts remain; at 20:01 the day is full and the count is 5 again. The launch at 9:00 is
  // over a day back in both cases, so it cannot be what the day is counted from.
  for (const Case& c : {Case{At(2, 19, 59), 2}, Case{At(2, 20, 1), 5}}) {
    DataFunctions::UseInMemoryStores();
    Launch(At(1, 9));
    clock.SetLocal(At(1, 20));
    WatchGifts(3);
    Launch(c.relaunch);
    EXPECT_EQ(GiftManager::instance->countAds, c.expected)
        << LocalNotificationService::LocalTimeText(c.relaunch);
    EXPECT_EQ(plain().GetInt(GiftManager::kCountAds), c.expected);
  }
}

TEST_F(GiftWindow, ALaunchRunningPastTheDayDoesNotRefill) {
  Launch(At(1, 20));
  WatchGifts(5);
  // 25 hours would be enough for a refill at a launch, but none happens here.
  clock.Advance(25 * 3600.0);
  EXPECT_FALSE(GiftManager::instance->CheckGift());
}

TEST_F(GiftWindow, ARewardWithNoGiftLeftPaysNothingAndNeverStoresANegativeCount) {
  Launch(At(1, 20));
  WatchGifts(5);
  const std::string lastWatch = plain().GetString(GiftManager::kLastimeWatch);
  // Moves the time on, so that a refused gift that still stored its moment would show as a
  // different text below.
  clock.Advance(60);
  LogCapture log;
  EXPECT_FALSE(GiftManager::instance->GetGift());
  EXPECT_EQ(GiftManager::instance->countAds, 0);
  EXPECT_EQ(plain().GetInt(GiftManager::kCountAds), 0);
  EXPECT_EQ(plain().GetString(GiftManager::kLastimeWatch), lastWatch);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(GiftWindow, StoredValuesEditedBeyondTheirRangeAreReadSafely) {
  struct Case {
    std::string lastimeWatch;
    int storedCount;
    int expected;
    bool rewritten;
  };
  const std::string hourAgo = StoredMoment::Text(clock.UtcNow());
  // A moment that cannot be read gives a full count and is replaced. A readable one is kept and
  // the count is brought into range: -3 becomes 0 and 9 becomes 5. Each case logs exactly one
  // error.
  for (const Case& c : {Case{"not a moment", 2, 5, true}, Case{"", 2, 5, true},
                        Case{hourAgo, -3, 0, false}, Case{hourAgo, 9, 5, false}}) {
    DataFunctions::UseInMemoryStores();
    plain().SetString(GiftManager::kLastimeWatch, c.lastimeWatch);
    plain().SetInt(GiftManager::kCountAds, c.storedCount);
    LogCapture log;
    Launch(At(1, 11));
    EXPECT_EQ(GiftManager::instance->countAds, c.expected) << c.lastimeWatch << c.storedCount;
    EXPECT_EQ(log.Errors().size(), 1u) << c.lastimeWatch << c.storedCount;
    EXPECT_EQ(plain().GetString(GiftManager::kLastimeWatch) != c.lastimeWatch, c.rewritten);
  }
}

TEST_F(GiftWindow, AClockSetBackKeepsTheGiftsLeft) {
  Launch(At(3, 10));
  WatchGifts(4);
  // Two days before the last gift the time passed is negative, which is no full day, so 5 - 4 = 1
  // gift stays.
  Launch(At(1, 10));
  EXPECT_EQ(GiftManager::instance->countAds, 1);
}

TEST_F(GiftWindow, TheFirstManagerStaysTheInstanceAcrossSceneChanges) {
  Launch(At(1, 10));
  GiftManager* first = GiftManager::instance;
  // The new scene brings a second GiftManager, which must not take the place of the first.
  world->RegisterScene("Menu",
                       [](World& w) { w.CreateObject("Menu").AddComponent<GiftManager>(); });
  world->LoadScene("Menu");
  Frames(2);
  EXPECT_EQ(GiftManager::instance, first);
}

}  // namespace
}  // namespace kf::test
