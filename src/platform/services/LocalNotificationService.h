#pragma once
// The local stand-in for the notification service. Scheduled notifications
// and the registered channel live in notifications.json in the data
// directory, rewritten whole after every change (written aside, then given
// its name, so it is never half written). notification_settings.json holds
// what the phone would decide:
//   {"permission": "denied"}   the answer of the permission dialog ("allowed"
//                              by default); the dialog answers after the game
//                              has looked at it once
//   {"opened_from": 3}         the next start is opened by tapping
//                              notification 3; read once, then removed
// The command line may name the notification instead (it wins over the file).
// Without a data directory everything stays in memory.
#include <filesystem>
#include <optional>

#include "platform/services/NotificationService.h"
#include "platform/storage/DataDirectory.h"

namespace kf {

class LocalNotificationService final : public NotificationService {
 public:
  // Memory only, allowed to notify, opened from the launcher.
  LocalNotificationService();
  LocalNotificationService(const DataDirectory& directory, std::optional<int> openedFromFlag);

  std::optional<int> OpenedFromNotification() override;
  void CancelAll() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  void RequestPermission() override;
  PermissionStatus PermissionRequestStatus() override;
  int Schedule(const Notification& notification, std::string_view channelId) override;
  std::vector<ScheduledNotification> Scheduled() const override { return scheduled_; }

  std::optional<NotificationChannel> channel() const { return channel_; }
  // Memory-only services are told by tests what the phone would answer.
  void SetPermissionAnswer(PermissionStatus answer) { answer_ = answer; }
  void SetOpenedFrom(std::optional<int> id) { openedFrom_ = id; }

  // Reading and writing the scheduled notifications' file ("YYYY-MM-DDTHH:MM:SS" local times).
  static std::string LocalTimeText(LocalTime time);
  static std::optional<LocalTime> ParseLocalTimeText(std::string_view text);

 private:
  void ReadSettings(std::optional<int> openedFromFlag);
  void Load();
  void Write() const;

  std::filesystem::path file_;          // empty: memory only
  std::filesystem::path settingsFile_;  // empty: memory only
  std::vector<ScheduledNotification> scheduled_;
  std::optional<NotificationChannel> channel_;
  int nextId_ = 1;
  std::optional<int> openedFrom_;
  PermissionStatus answer_ = PermissionStatus::Allowed;
  bool requested_ = false;
  bool looked_ = false;  // the dialog has been looked at once since the request
};

}  // namespace kf
