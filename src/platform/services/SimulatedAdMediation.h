#pragma once
// A stand-in for the ad mediation service. It fills, fails, shows and pays as
// its settings say, drawing every outcome from its own seeded generator at the
// moment of the request, so the same seed and the same requests give the same
// ad history. Like a real service it sends its notices from a thread of its
// own, each when its seconds have passed: on the machine's clock, or on a
// stepped clock that its owner moves on (a headless run, a test), where
// AdvanceTo returns only after every notice due by then has gone out, so that
// a stepped run sees each notice on the same frame every time.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/Random.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/AdMediationSettings.h"

namespace kf {

struct DataDirectory;

class SimulatedAdMediation final : public AdMediationService {
 public:
  enum class Clock { Real, Stepped };

  explicit SimulatedAdMediation(AdMediationSettings settings, Clock clock = Clock::Real);
  // The service of a launch, set by the data directory's ads.json.
  static std::unique_ptr<SimulatedAdMediation> Open(const DataDirectory& directory,
                                                    Clock clock = Clock::Real);
  ~SimulatedAdMediation() override;
  SimulatedAdMediation(const SimulatedAdMediation&) = delete;
  SimulatedAdMediation& operator=(const SimulatedAdMediation&) = delete;

  void SetSdkKey(std::string_view key) override;
  void Initialize(std::function<void()> done) override;
  void SetNotices(AdFormat format, AdNoticeHandler handler) override;
  void Load(AdFormat format, std::string_view adUnitId) override;
  bool IsReady(AdFormat format, std::string_view adUnitId) override;
  void Show(AdFormat format, std::string_view adUnitId) override;

  // How it behaves; fixed from its making.
  const AdMediationSettings& settings() const { return settings_; }

  // A stepped clock moves on to `seconds`; returns once every notice due by
  // then has been sent. The real clock ignores it.
  void AdvanceTo(double seconds);

 private:
  enum class State { Empty, Loading, Ready, Showing };
  // A notice of a format, or (without one) the end of the start-up.
  struct Notice {
    std::optional<AdNotice> kind;
    AdFormat format;
    AdInfo info;
  };
  struct Slot {
    State state = State::Empty;
    AdInfo ad;
    AdNoticeHandler handler;
  };

  const AdFormatSettings& SettingsOf(AdFormat format) const;
  double Now() const;  // under mutex_
  void Schedule(double delay, AdFormat format, std::optional<AdNotice> kind, const AdInfo& info);
  std::string DrawNetwork(const AdFormatSettings& settings);
  void ScheduleShow(AdFormat format, const AdFormatSettings& settings);
  bool NextIsDue() const;  // under mutex_
  void Run();
  void Apply(const Notice& notice);  // under mutex_
  void Send(const Notice& notice);

  AdMediationSettings settings_;
  Clock clock_;
  std::chrono::steady_clock::time_point started_;

  mutable std::mutex mutex_;  // everything below
  std::condition_variable wake_;
  std::condition_variable idle_;
  double steppedNow_ = 0;
  bool sending_ = false;
  bool stopping_ = false;
  Random random_;
  std::function<void()> initialized_;
  std::map<AdFormat, Slot> slots_;
  std::multimap<double, Notice> timeline_;  // in due order; equal times in order of scheduling

  std::mutex sendMutex_;  // held while a handler runs, so SetNotices waits for it
  std::thread worker_;
};

}  // namespace kf
