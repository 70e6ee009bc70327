/*
 * Checks a configured web address and passes it to the current SystemBridge, logging an error when
 * it cannot. The addresses are fixed when the program is built, through macros that a build may
 * define.
 */
#include "platform/services/WebPage.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/services/SystemBridge.h"

#ifndef KERBFIST_PRIVACY_URL
#define KERBFIST_PRIVACY_URL ""
#endif
#ifndef KERBFIST_TERMS_URL
#define KERBFIST_TERMS_URL ""
#endif
#ifndef KERBFIST_STORE_URL
#define KERBFIST_STORE_URL ""
#endif

namespace kf {
namespace {

constexpr std::string_view kScheme = "https://";

bool IsHostCharacter(char c) {
  // The cast matters because isalnum is undefined for negative char values. The colon admits a
  // port.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':';
}

// Visible ASCII that an address carries without quoting.
bool IsPathCharacter(char c) {
  constexpr std::string_view kUnsafe = "\"<>\\^`{|}";
  // Bytes beyond ASCII fail one of the two bounds whether char is signed or not.
  return c > ' ' && c < 127 && kUnsafe.find(c) == std::string_view::npos;
}

}  // namespace

const WebAddresses& WebAddresses::Configured() {
  static const WebAddresses configured{KERBFIST_PRIVACY_URL, KERBFIST_TERMS_URL,
                                       KERBFIST_STORE_URL};
  return configured;
}

bool IsOpenableWebAddress(std::string_view address) {
  // The comparison is exact, so a scheme in capitals is refused.
  if (!address.starts_with(kScheme)) return false;
  const std::string_view rest = address.substr(kScheme.size());
  // Without a path, find_first_of returns npos, which min cuts to the full length. For "a.b/c"
  // hostEnd is 3, leaving "a.b" as host and "/c" for the path check.
  const std::size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string_view host = rest.substr(0, hostEnd);
  if (host.empty() || host.front() == '.' || host.front() == '-' || host.front() == ':')
    return false;
  return std::all_of(host.begin(), host.end(), IsHostCharacter) &&
         std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(hostEnd), rest.end(),
                     IsPathCharacter);
}

WebPageOpen OpenWebPage(std::string_view caller, std::string_view page, std::string_view address) {
  const std::string who = std::string(caller) + " " + std::string(page) + ": ";
  if (address.empty()) {
    Log::Error(who + "no address configured — nothing opened");
    return WebPageOpen::NotConfigured;
  }
  if (!IsOpenableWebAddress(address)) {
    Log::Error(who + "'" + std::string(address) + "' is not an https address — not opened");
    return WebPageOpen::Refused;
  }
  // Opened means the address was handed to the bridge, not that a browser has shown it.
  SystemBridge::Current().OpenWebAddress(address);
  return WebPageOpen::Opened;
}

}  // namespace kf
