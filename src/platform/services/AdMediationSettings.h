#pragma once
// How the simulated ad mediation service behaves, per format: how often a load
// fills and how long it takes, which networks fill (and how much of it comes
// from "AdMob"), how often a display fails, what an impression earns, how
// often a viewer watches a rewarded video to its reward and how long an ad
// stays on screen. Read from ads.json in the data directory; every setting
// left out keeps its default, and a wrong one is named in an error line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

struct AdFormatSettings {
  int fillPercent = 90;
  double loadSeconds = 1.5;
  std::vector<std::string> networks{"AppLovin", "Unity Ads", "Vungle"};
  int admobPercent = 40;  // of the fills, the share that "AdMob" fills
  int displayFailPercent = 2;
  int clickPercent = 3;
  double revenue = 0.004;          // USD per impression
  int watchToRewardPercent = 100;  // rewarded videos: viewers who watch to the reward
  double showSeconds = 5;
};

struct AdMediationSettings {
  std::uint64_t seed = 1;
  double initSeconds = 0.5;
  AdFormatSettings interstitial;
  AdFormatSettings rewarded;
  AdFormatSettings appOpen;

  // The shipped behaviour: rewarded videos pay more, run longer and are
  // sometimes closed early; app-open ads are short.
  static AdMediationSettings Defaults();
  // The defaults with what `file` sets; an absent file is no error.
  static AdMediationSettings Read(const std::filesystem::path& file);
  // The defaults with what `text` sets; errors name `fileName`.
  static AdMediationSettings Parse(std::string_view text, std::string_view fileName);
};

}  // namespace kf
