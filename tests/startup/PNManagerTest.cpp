/*
 * Runs launches of the long-lived managers and checks the hourly reminders that a claimed offline
 * reward schedules, and the report made when the app is opened from one. Launch tears down the
 * previous world and tracking, sets the local clock and runs one frame, while the notification
 * service belongs to the fixture and carries its contents from one launch to the next. What the
 * service should answer, such as the opening id or the permission, therefore has to be set before
 * Launch.
 */
#include <gtest/gtest.h>

#include "services/TEvent.h"
#include "startup/PNManager.h"
#include "startup/StartupFixture.h"

namespace kf::test {
namespace {

using Reminders = StartupFixture;

// Local fire times for a claim at 10:00 on day 1: 10 + 1 = 11:00 for the first reminder, up to 10
// + 6 = 16:00 for the last.
const std::vector<std::string> kElevenToFour = {"2026-12-24T11:00:00", "2026-12-24T12:00:00",
                                                "2026-12-24T13:00:00", "2026-12-24T14:00:00",
                                                "2026-12-24T15:00:00", "2026-12-24T16:00:00"};

TEST_F(Reminders, AClaimAtTenSchedulesSixHourlyRemindersAndTheNextLaunchClearsThem) {
  Launch(At(1, 10));
  OfflineManager::getInstance()->Claimed();
  EXPECT_EQ(FireTimes(), kElevenToFour);
  for (const ScheduledNotification& scheduled : notifications.Scheduled()) {
    EXPECT_EQ(scheduled.channel, "default_channel");
    EXPECT_EQ(scheduled.notification.title, "Kerbfist");
    EXPECT_EQ(scheduled.notification.text, "Claim your offline reward ! Now ");
    EXPECT_EQ(scheduled.notification.largeIcon, "app_icon");
  }
  const auto scheduled = Sent(TEvent::NotificationScheduled);
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].Param("count"), "6");
  EXPECT_EQ(scheduled[0].Param("delay_h"), "1");

  // At 12:30 the reminders for 13:00 to 16:00 are still ahead, so an empty list means they were
  // cancelled, not merely past due.
  Launch(At(1, 12, 30));
  EXPECT_TRUE(notifications.Scheduled().empty());
}

TEST_F(Reminders, TwoClaimsWithinSixHoursLeaveBothSetsUntilTheNextLaunch) {
  Launch(At(1, 10));
  OfflineManager::getInstance()->Claimed();
  clock.Advance(2 * 3600.0);
  OfflineManager::getInstance()->Claimed();
  // The second claim, at 12:00, covers 13:00 to 18:00. The four hours it shares with the first set
  // are not merged, so 6 + 6 = 12 remain.
  EXPECT_EQ(notifications.Scheduled().size(), 12u);
}

TEST_F(Reminders, AnOpenFromAReminderIsReportedOnceAndMakesTheNextWarmOpenANotificationOne) {
  notifications.SetOpenedFrom(4);
  LogCapture log;
  Launch(At(1, 10));
  EXPECT_EQ(Sent(TEvent::NotificationOpen).size(), 1u);
  EXPECT_EQ(Sent(TEvent::NotificationOpen)[0].Param("campaign"), "offline_reward");
  EXPECT_EQ(Sent(TEvent::NotificationOpen)[0].Param("delay_h"), "0");
  EXPECT_TRUE(log.Contains("[PNManager] App mo tu notification id=4"));
  Frames(10);
  EXPECT_EQ(Sent(TEvent::NotificationOpen).size(), 1u);

  tracking->OnApplicationPause(true);
  clock.Advance(40);
  tracking->OnApplicationPause(false);
  const auto opens = Sent(TEvent::AppOpen);
  ASSERT_FALSE(opens.empty());
  EXPECT_EQ(opens.back().Param("source"), "notification");
}

TEST_F(Reminders, AnOpenFromTheLauncherReportsNothing) {
  Launch(At(1, 10));
  EXPECT_TRUE(Sent(TEvent::NotificationOpen).empty());
}

TEST_F(Reminders, AnOpenWithoutTheAnalyticsManagerIsAnError) {
  notifications.SetOpenedFrom(4);
  LogCapture log;
  // Without tracking VTrackingManager::Instance stays null. The capture is already in place
  // because the error is logged during this call.
  Launch(At(1, 10), false);
  EXPECT_TRUE(log.ContainsError(
      "[PNManager] VTrackingManager.Instance null - notification_open khong duoc gui"));
}

TEST_F(Reminders, ARefusedPermissionStillHandsTheRemindersToTheService) {
  notifications.SetPermissionAnswer(PermissionStatus::Denied);
  Launch(At(1, 10));
  // Launch has run a single frame, which leaves the request pending; the answer is taken up in the
  // next one.
  EXPECT_TRUE(PNManager::instance->waitingForPermission());
  Frames(1);
  EXPECT_FALSE(PNManager::instance->waitingForPermission());
  OfflineManager::getInstance()->Claimed();
  EXPECT_EQ(FireTimes(), kElevenToFour);
}

TEST_F(Reminders, EveryLaunchRegistersTheChannel) {
  Launch(At(1, 10));
  const auto channel = notifications.channel();
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->id, "default_channel");
  EXPECT_EQ(channel->name, "Kerbfist");
  EXPECT_EQ(channel->description, "General notifications");
  EXPECT_EQ(channel->importance, NotificationImportance::Default);
  EXPECT_FALSE(channel->canBypassDnd);
  EXPECT_TRUE(channel->canShowBadge && channel->enableLights && channel->enableVibration);
  EXPECT_EQ(channel->lockScreenVisibility, LockScreenVisibility::Private);
  EXPECT_TRUE(channel->group.empty());
}

}  // namespace
}  // namespace kf::test
