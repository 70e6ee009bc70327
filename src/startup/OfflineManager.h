#pragma once
// The offline reward: oranges for the whole hours since the last claim (hours
// rounded halves to even), offline_per_hour each up to offline_cap. A plain
// object made on first use and kept for the launch; the main menu computes
// the reward at every visit and offers it while it waits.
#include <cstdint>
#include <string_view>

namespace kf {

class OfflineManager {
 public:
  static constexpr std::string_view kLastimePlay = "lastimePlay";
  // Without the analytics manager.
  static constexpr std::int32_t kFallbackPerHour = 50;
  static constexpr std::int32_t kFallbackCap = 200;

  // Made on first use.
  static OfflineManager* getInstance();
  // A new launch starts without one (the process's end, for simulated launches).
  static void ForgetInstance();

  std::int32_t offlineReward = 0;
  double lastHoursAway = 0;
  bool lastCapped = false;

  // The reward waiting now; a clock at now when there was none.
  void Init();
  void Check() { Init(); }
  // The reward is taken: none waits, the clock restarts and the reminders are scheduled.
  void Claimed();
};

}  // namespace kf
