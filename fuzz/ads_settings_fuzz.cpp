// Feeds arbitrary text as ads.json: whatever it holds, every setting the
// simulated ad service reads stays within its range and each format keeps a
// network to fill from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/AdMediationSettings.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckFormat(const kf::AdFormatSettings& format) {
  for (int percent : {format.fillPercent, format.admobPercent, format.displayFailPercent,
                      format.clickPercent, format.watchToRewardPercent})
    Check(percent >= 0 && percent <= 100);
  for (double seconds : {format.loadSeconds, format.showSeconds})
    Check(seconds >= 0 && seconds <= 3600);
  Check(format.revenue >= 0 && format.revenue <= 1000);
  Check(!format.networks.empty());
  for (const auto& name : format.networks) Check(!name.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::Log::SetStderrEnabled(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kf::AdMediationSettings settings = kf::AdMediationSettings::Parse(text, "ads.json");
  Check(settings.initSeconds >= 0 && settings.initSeconds <= 3600);
  CheckFormat(settings.interstitial);
  CheckFormat(settings.rewarded);
  CheckFormat(settings.appOpen);
  return 0;
}
