#pragma once
// The phone's system bridge: short toast messages, a strong and a light
// haptic pulse, the platform's own store-review prompt and the browser. The game reaches
// it through SystemBridge::Current(); by default that writes each request to
// the log ("[SystemBridge] haptic strong"), which is what headless runs and
// the desktop see until a front end installs a bridge of its own (a window
// toast, a pad's rumble).
#include <string_view>

namespace kf {

class SystemBridge {
 public:
  virtual ~SystemBridge() = default;
  virtual void ShowToast(std::string_view text) = 0;
  // A strong pulse for heavy blows taken, a light one for plain blows.
  virtual void HapticStrong() = 0;
  virtual void HapticLight() = 0;
  virtual void RequestReview() = 0;
  // Opens a checked https address in the browser (WebPage.h checks it); a
  // bridge without a browser writes it to the log.
  virtual void OpenWebAddress(std::string_view httpsAddress);

  // The bridge in use: the one installed by Use, else the logging one.
  static SystemBridge& Current();
  // Installs a bridge (not owned); null returns to the logging one.
  static void Use(SystemBridge* bridge);
};

// Writes every request to the log as an information line.
class LoggingSystemBridge final : public SystemBridge {
 public:
  void ShowToast(std::string_view text) override;
  void HapticStrong() override;
  void HapticLight() override;
  void RequestReview() override;
};

}  // namespace kf
