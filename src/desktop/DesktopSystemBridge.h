#pragma once
// The phone's system bridge on the desktop: a toast shows for two seconds at
// the bottom of the window, the review prompt as a short message of its own;
// haptic pulses rumble a gamepad when one is plugged in. Every request is
// also written to the log, as headless runs write it.
#include <string>
#include <string_view>

#include "platform/services/SystemBridge.h"

namespace kf {

class DesktopSystemBridge final : public SystemBridge {
 public:
  static constexpr double kToastSeconds = 2;
  static constexpr double kPromptSeconds = 4;

  void ShowToast(std::string_view text) override;
  void HapticStrong() override;
  void HapticLight() override;
  void RequestReview() override;
  // The desktop's browser (SDL starts its opener directly, without a shell).
  void OpenWebAddress(std::string_view httpsAddress) override;

  // What to show over the screens at `now` (seconds of the machine's clock).
  std::string_view Overlay(double now) const {
    return now < shownUntil_ ? std::string_view(message_) : std::string_view();
  }
  void SetClockNow(double now) { now_ = now; }
  void SetGamepad(void* gamepad) { gamepad_ = gamepad; }

 private:
  void Show(std::string_view text, double seconds);
  LoggingSystemBridge log_;
  std::string message_;
  double shownUntil_ = 0;
  double now_ = 0;
  void* gamepad_ = nullptr;
};

}  // namespace kf
