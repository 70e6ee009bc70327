/*
 * Fills the ad settings from the build's macros and checks their form, meaning exact length and
 * permitted characters, not whether the service knows them. Misconfigured applies the checks to
 * the current values and gathers the names that fail; InitAds calls it before touching the
 * mediation service and keeps ads off if it returns any.
 */
#include "services/VGlobalConfig.h"

#include <algorithm>

// The build passes the values in (see CMakeLists.txt); a build without them
// has no ads configured and says so when the ads start.
#ifndef KERBFIST_ADS_INTER_ID
#define KERBFIST_ADS_INTER_ID ""
#endif
#ifndef KERBFIST_ADS_RV_ID
#define KERBFIST_ADS_RV_ID ""
#endif
#ifndef KERBFIST_ADS_OAA_ID
#define KERBFIST_ADS_OAA_ID ""
#endif
#ifndef KERBFIST_ADS_SDK_KEY
#define KERBFIST_ADS_SDK_KEY ""
#endif

namespace kf {

std::string VGlobalConfig::ADS_INTER_ID = KERBFIST_ADS_INTER_ID;
std::string VGlobalConfig::ADS_RV_ID = KERBFIST_ADS_RV_ID;
std::string VGlobalConfig::ADS_OAA = KERBFIST_ADS_OAA_ID;
std::string VGlobalConfig::ADS_SDK_KEY = KERBFIST_ADS_SDK_KEY;

namespace {

constexpr std::size_t kAdUnitIdLength = 16;
constexpr std::size_t kSdkKeyLength = 86;

// Upper-case A to F is refused, so an id pasted in capitals counts as misconfigured.
bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsKeyCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
         c == '_';
}

}  // namespace

bool VGlobalConfig::IsAdUnitId(std::string_view text) {
  return text.size() == kAdUnitIdLength && std::all_of(text.begin(), text.end(), IsLowerHex);
}

bool VGlobalConfig::IsSdkKey(std::string_view text) {
  return text.size() == kSdkKeyLength && std::all_of(text.begin(), text.end(), IsKeyCharacter);
}

std::string VGlobalConfig::Misconfigured() {
  std::string names;
  // Joins failing names with a comma, so two bad settings read "ADS_RV_ID, ADS_SDK_KEY"; the
  // values stay out because the result is logged.
  const auto note = [&names](bool good, std::string_view name) {
    if (good) return;
    if (!names.empty()) names += ", ";
    names += name;
  };
  note(IsAdUnitId(ADS_INTER_ID), "ADS_INTER_ID");
  note(IsAdUnitId(ADS_RV_ID), "ADS_RV_ID");
  note(IsAdUnitId(ADS_OAA), "ADS_OAA");
  note(IsSdkKey(ADS_SDK_KEY), "ADS_SDK_KEY");
  return names;
}

}  // namespace kf
