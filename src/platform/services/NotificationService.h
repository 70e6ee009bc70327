#pragma once
// The phone's local notification service: channels, the permission to
// notify, notifications scheduled for a moment on the local clock, cancelling
// them all, and the notification whose tap opened the app. The game reaches
// it through NotificationService::Current(); until the application installs
// the data directory's stand-in, one that keeps everything in memory serves.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/WallClock.h"

namespace kf {

enum class NotificationImportance { Default, High, Low };
enum class LockScreenVisibility { Public, Private, Secret };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = true;
  bool enableVibration = true;
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
  std::string group;  // empty: none
};

struct Notification {
  std::string title;
  std::string text;
  LocalTime fireTime{};
  std::string largeIcon;  // an app resource; empty: the service's default
  std::string smallIcon;
};

struct ScheduledNotification {
  int id = 0;
  std::string channel;
  Notification notification;
};

// What the system's permission dialog has answered so far.
enum class PermissionStatus { Pending, Allowed, Denied };

class NotificationService {
 public:
  virtual ~NotificationService() = default;

  // The id of the notification whose tap opened the app, or nullopt when the
  // app was opened otherwise.
  virtual std::optional<int> OpenedFromNotification() = 0;
  // Removes every notification of the app, scheduled and shown.
  virtual void CancelAll() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Brings up the permission dialog when one is needed; its answer arrives later.
  virtual void RequestPermission() = 0;
  virtual PermissionStatus PermissionRequestStatus() = 0;
  // Hands one notification to the service and returns its id. Without the
  // permission the service keeps it but never shows it.
  virtual int Schedule(const Notification& notification, std::string_view channelId) = 0;
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;

  // The service in use: the one installed by Use, else one in memory.
  static NotificationService& Current();
  // Installs a service (not owned); null returns to the one in memory.
  static void Use(NotificationService* service);
};

}  // namespace kf
