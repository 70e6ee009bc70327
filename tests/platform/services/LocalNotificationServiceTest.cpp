/*
 * Checks a notification service whose state lives in files, so that a new service object on the
 * same folder plays the part of the next launch. Schedules and the id counter carry over, a
 * settings file stands in for what the player did, and damaged input leads to logged errors and
 * defaults, not to a failed start. The last test covers the text form of local times by itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {
namespace {

using namespace std::chrono;

// Builds a wall-clock time without a zone, counted from midnight, so results don't depend on the
// machine's time zone.
LocalTime Local(int hour) {
  return LocalTime(local_days(year(2026) / December / 24).time_since_epoch() + hours(hour));
}

Notification Reminder(int hour) {
  Notification notification;
  notification.title = "Kerbfist";
  notification.text = "Come back";
  notification.fireTime = Local(hour);
  notification.largeIcon = "app_icon";
  return notification;
}

class LocalNotifications : public testing::Test {
 protected:
  void SetUp() override { Log::SetStderrEnabled(false); }
  void WriteSettings(const std::string& json) {
    WriteFile(folder.Get().NotificationSettingsFile(), json);
  }
  // Shared by all services within one test and new for each test, so it acts as the disk between
  // launches.
  TempDataDirectory folder;
};

TEST_F(LocalNotifications, ScheduledNotificationsOutliveTheLaunchUntilCancelled) {
  {
    // The inner scope ends this service before the next one is built, so what the second reports
    // must come from the file.
    LocalNotificationService service(folder.Get(), std::nullopt);
    EXPECT_EQ(service.Schedule(Reminder(11), "default_channel"), 1);
    EXPECT_EQ(service.Schedule(Reminder(12), "default_channel"), 2);
  }
  LocalNotificationService next(folder.Get(), std::nullopt);
  const auto scheduled = next.Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[1].id, 2);
  EXPECT_EQ(scheduled[1].channel, "default_channel");
  EXPECT_EQ(scheduled[1].notification.fireTime, Local(12));
  EXPECT_EQ(scheduled[1].notification.largeIcon, "app_icon");
  const auto file = nlohmann::json::parse(ReadFile(folder.Get().NotificationsFile()));
  EXPECT_EQ(file["scheduled"][0]["fire_time"], "2026-12-24T11:00:00");
  next.CancelAll();
  EXPECT_TRUE(LocalNotificationService(folder.Get(), std::nullopt).Scheduled().empty());
  // The list is empty by now, but ids 1 and 2 were already given, so the counter must survive
  // CancelAll and a restart.
  EXPECT_EQ(LocalNotificationService(folder.Get(), std::nullopt)
                .Schedule(Reminder(13), "default_channel"),
            3)
      << "ids are never given twice";
}

TEST_F(LocalNotifications, AnOpenFromANotificationIsToldAtTheNextStartOnly) {
  WriteSettings(R"({"opened_from": 3, "permission": "denied"})");
  // Each temporary service is one launch. The first reports 3 and uses the entry up, so the second
  // finds nothing.
  EXPECT_EQ(LocalNotificationService(folder.Get(), std::nullopt).OpenedFromNotification(), 3);
  EXPECT_EQ(LocalNotificationService(folder.Get(), std::nullopt).OpenedFromNotification(),
            std::nullopt);
  EXPECT_EQ(LocalNotificationService(folder.Get(), 7).OpenedFromNotification(), 7)
      << "the command line's flag";
  // Using up "opened_from" must rewrite the file without losing the other settings.
  const auto settings = nlohmann::json::parse(ReadFile(folder.Get().NotificationSettingsFile()));
  EXPECT_EQ(settings, nlohmann::json::parse(R"({"permission": "denied"})"));
}

TEST_F(LocalNotifications, ThePermissionDialogAnswersAsTheSettingsSayAfterAMoment) {
  struct Case {
    std::string settings;
    PermissionStatus answer;
    bool error;
  };
  // The case without settings has to come first: the folder is kept through the loop, so a later
  // one would find the previous case's file.
  for (const Case& c : {Case{"", PermissionStatus::Allowed, false},
                        Case{R"({"permission": "denied"})", PermissionStatus::Denied, false},
                        Case{R"({"permission": "maybe"})", PermissionStatus::Allowed, true},
                        Case{R"({"opened_from": "x"})", PermissionStatus::Allowed, true}}) {
    if (!c.settings.empty()) WriteSettings(c.settings);
    LogCapture log;
    LocalNotificationService service(folder.Get(), std::nullopt);
    service.RequestPermission();
    // The order of these two calls matters: the first poll after a request reports Pending, the
    // second gives the answer.
    EXPECT_EQ(service.PermissionRequestStatus(), PermissionStatus::Pending) << c.settings;
    EXPECT_EQ(service.PermissionRequestStatus(), c.answer) << c.settings;
    EXPECT_EQ(log.Errors().size(), c.error ? 1u : 0u) << c.settings;
  }
}

TEST_F(LocalNotifications, ADamagedFileIsMovedAsideAndTheServiceStartsEmpty) {
  WriteFile(folder.Get().NotificationsFile(), "{not json");
  LogCapture log;
  LocalNotificationService service(folder.Get(), std::nullopt);
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(folder.MovedAside(folder.Get().NotificationsFile(), "damaged").size(), 1u);
}

// A hand-edited file with a field of the wrong type keeps what it can: each
// such field is named and reads as its default, and the game starts.
TEST_F(LocalNotifications, AFieldOfTheWrongTypeIsNamedAndReadsAsItsDefault) {
  // Four fields have the wrong type: next_id, the channel's id, and the entry's id and title. The
  // fire time is valid, and the entry is kept with id 0 and an empty title.
  WriteFile(folder.Get().NotificationsFile(),
            R"({"next_id": "two", "channel": {"id": 7, "name": "Reminders"},
                "scheduled": [{"id": "one", "title": ["Kerbfist"],
                               "fire_time": "2026-12-25T11:00:00"}]})");
  LogCapture log;
  LocalNotificationService service(folder.Get(), std::nullopt);
  ASSERT_EQ(service.Scheduled().size(), 1u);
  EXPECT_EQ(service.Scheduled()[0].id, 0);
  EXPECT_EQ(service.Scheduled()[0].notification.title, "");
  ASSERT_TRUE(service.channel().has_value());
  EXPECT_EQ(service.channel()->name, "Reminders");
  EXPECT_TRUE(log.ContainsError("\"next_id\" is not a whole number"));
  EXPECT_TRUE(log.ContainsError("\"title\" is not a text"));
  EXPECT_EQ(log.Errors().size(), 4u);  // next_id, the channel's id, the entry's id and title
}

TEST(LocalNotificationTimes, ReadBackWhatTheyWriteAndRefuseTheRest) {
  EXPECT_EQ(LocalNotificationService::LocalTimeText(Local(7) + minutes(5) + seconds(9)),
            "2026-12-24T07:05:09");
  EXPECT_EQ(LocalNotificationService::ParseLocalTimeText("2026-12-24T07:00:00"), Local(7));
  // Refused in turn: no text, a date without a time, a day that February lacks, hour 24, and a
  // trailing zone letter.
  for (const char* text :
       {"", "2026-12-24", "2026-02-30T00:00:00", "2026-12-24T24:00:00", "2026-12-24T07:00:00Z"})
    EXPECT_FALSE(LocalNotificationService::ParseLocalTimeText(text)) << text;
}

}  // namespace
}  // namespace kf
