#pragma once
// The game's local notifications: six reminders, one an hour, after each
// offline claim, inviting the player back. At every launch (its first frame)
// it reports an open from a reminder, clears every pending notification,
// registers the channel and asks for the permission to notify; the answer
// is not used, reminders are handed to the service either way.
#include <string_view>

#include "platform/scene/Component.h"

namespace kf {

struct NotificationChannel;

class PNManager : public Component {
 public:
  using Component::Component;

  static constexpr std::string_view kChannelId = "default_channel";
  static constexpr std::string_view kTitle = "Kerbfist";
  static constexpr std::string_view kReminderText = "Claim your offline reward ! Now ";
  static constexpr std::string_view kLargeIcon = "app_icon";
  static constexpr std::string_view kCampaign = "offline_reward";
  static constexpr int kReminders = 6;
  static constexpr int kSecondsBetweenReminders = 3600;

  // The first notification manager made; it survives scene changes.
  static PNManager* instance;
  static NotificationChannel Channel();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void TrackNotificationOpen();
  // Asks, then waits a frame at a time while the dialog is open.
  void RequestNotificationPermission();
  void SendOfflineReward();
  void SendNotification(std::string_view title, std::string_view message, int secondTime);

  // The permission dialog is still open.
  bool waitingForPermission() const { return waitingForPermission_; }

 private:
  Sequence WaitForPermission();

  bool waitingForPermission_ = false;
};

}  // namespace kf
