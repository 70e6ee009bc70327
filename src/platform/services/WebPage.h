#pragma once
// Opening a web page (the privacy policy, the terms, the store page) in the
// device's browser. Only an https address is opened: anything else is refused
// with an error line, so a mistyped or tampered configuration cannot start
// another kind of handler. The address reaches the system bridge as one
// value and no shell ever sees it.
#include <string>
#include <string_view>

namespace kf {

// Where the game's pages are, from the build's configuration (each empty when
// the build names none: KERBFIST_PRIVACY_URL, KERBFIST_TERMS_URL,
// KERBFIST_STORE_URL).
struct WebAddresses {
  std::string privacyPolicy;
  std::string termsOfUse;
  std::string storePage;

  static const WebAddresses& Configured();
};

enum class WebPageOpen { Opened, NotConfigured, Refused };

// "https://" followed by a host name and, optionally, a path of visible
// characters that need no quoting.
bool IsOpenableWebAddress(std::string_view address);

// Opens `address` through SystemBridge::Current(). Without an address the
// caller's line ("[MenuManager] privacy policy: no address configured —
// nothing opened") is logged and nothing happens.
WebPageOpen OpenWebPage(std::string_view caller, std::string_view page, std::string_view address);

}  // namespace kf
