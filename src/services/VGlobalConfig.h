#pragma once
// The ad unit ids and the mediation service's SDK key. They are values of the
// build's configuration (CMake cache values KERBFIST_ADS_INTER_ID,
// KERBFIST_ADS_RV_ID, KERBFIST_ADS_OAA_ID and KERBFIST_ADS_SDK_KEY), never
// written in the source and never written to the log.
#include <string>
#include <string_view>

namespace kf {

struct VGlobalConfig {
  static std::string ADS_INTER_ID;  // 16 lower-case hexadecimal characters
  static std::string ADS_RV_ID;     // 16 lower-case hexadecimal characters
  static std::string ADS_OAA;       // 16 lower-case hexadecimal characters
  static std::string ADS_SDK_KEY;   // 86 letters, digits, "-" and "_"

  static bool IsAdUnitId(std::string_view text);
  static bool IsSdkKey(std::string_view text);
  // Names (never the values) of the settings not in their form; the empty
  // text when all are well.
  static std::string Misconfigured();
};

}  // namespace kf
