/*
 * Keeps one notification manager across scenes and passes its work to the current
 * NotificationService. Start runs the launch steps in a fixed order, and the permission wait then
 * goes on as a sequence beside the game. SendOfflineReward reports the batch once and hands each
 * reminder to SendNotification, which turns a delay into a fire time. Reporting is optional:
 * without a tracking manager the notification work still goes ahead.
 */
#include "startup/PNManager.h"

#include <string>

#include "platform/app/WallClock.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/NotificationService.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/VTrackingManager.h"

namespace kf {
PNManager* PNManager::instance = nullptr;

NotificationChannel PNManager::Channel() {
  NotificationChannel channel;
  channel.id = std::string(kChannelId);
  channel.name = "Kerbfist";
  channel.description = "General notifications";
  channel.importance = NotificationImportance::Default;
  channel.canBypassDnd = false;
  channel.canShowBadge = true;
  channel.enableLights = true;
  channel.enableVibration = true;
  channel.lockScreenVisibility = LockScreenVisibility::Private;
  return channel;
}

void PNManager::Awake() {
  // A later manager returns here, so it neither replaces the first nor is marked to survive scene
  // changes.
  if (instance) return;
  instance = this;
  world().DontDestroyOnLoad(gameObject());
}

void PNManager::OnDestroy() {
  // A duplicate's destruction must not clear the pointer to the manager still in use.
  if (instance == this) instance = nullptr;
}

void PNManager::Start() {
  TrackNotificationOpen();
  NotificationService& service = NotificationService::Current();
  service.CancelAll();
  service.RegisterChannel(Channel());
  RequestNotificationPermission();
}

void PNManager::TrackNotificationOpen() {
  const std::optional<int> opened = NotificationService::Current().OpenedFromNotification();
  if (!opened) return;
  VTrackingManager* tracking = VTrackingManager::Instance;
  if (!tracking) {
    Log::Error("[PNManager] VTrackingManager.Instance null - notification_open khong duoc gui");
    return;
  }
  tracking->MarkNotificationOpen();
  TParams params;
  params.Set(TParam::Campaign, kCampaign).Set(TParam::DelayH, 0);
  tracking->Track(TEvent::NotificationOpen, params);
  Log::Info("[PNManager] App mo tu notification id=" + std::to_string(*opened));
}

void PNManager::RequestNotificationPermission() {
  NotificationService::Current().RequestPermission();
  StartSequence(WaitForPermission());
}

// The status is read anew each frame, and anything but Pending ends the wait, a refusal as much as
// a grant.
Sequence PNManager::WaitForPermission() {
  waitingForPermission_ = true;
  while (NotificationService::Current().PermissionRequestStatus() == PermissionStatus::Pending)
    co_await NextFrame();
  waitingForPermission_ = false;
}

void PNManager::SendOfflineReward() {
  if (VTrackingManager* tracking = VTrackingManager::Instance) {
    TParams params;
    // One event stands for the whole batch: a count of 6, with the first reminder's delay of 1
    // hour.
    params.Set(TParam::Count, kReminders).Set(TParam::DelayH, 1);
    tracking->Track(TEvent::NotificationScheduled, params);
  }
  // i + 1 keeps the first reminder from firing at once: the delays run from 3600 s to 6 * 3600 =
  // 21600 s.
  for (int i = 0; i < kReminders; ++i)
    SendNotification(kTitle, kReminderText, kSecondsBetweenReminders * (i + 1));
}

void PNManager::SendNotification(std::string_view title, std::string_view message, int secondTime) {
  Notification notification;
  notification.title = std::string(title);
  notification.text = std::string(message);
  notification.fireTime = WallClock::Current().LocalNow() + std::chrono::seconds(secondTime);
  notification.largeIcon = std::string(kLargeIcon);
  NotificationService::Current().Schedule(notification, kChannelId);
}

}  // namespace kf
