#pragma once
// A stand-in for the ad mediation service. It fills, fails, shows and pays as
// its settings say, drawing every outcome from its own seeded generator at the
// moment of the request, so the same seed and the same requests give the same
// ad history. Like a real service it sends its notices from a thread of its
// own, each when its seconds have passed: on the machine's clock, or on a
// stepped clock that its owner moves on (a headless run, a test), where
// AdvanceTo returns only after every notice due by then has gone out, so that
// a stepped run sees each notice on the same frame every time.
//
// Its notices wait as small plain records in room kept from its making, and go
// out through one ad record kept for sending, so that loads, failures and
// retries in the middle of a level allocate nothing.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
  // What a notice tells about its ad, without texts of its own: the ad unit
  // id is a place in unitIds_, the network a name in settings_ (or "AdMob").
  struct AdRecord {
    std::size_t unitId = 0;
    std::string_view network;  // empty before a fill
    double revenue = 0;
  };
  // A notice of a format, or (without one) the end of the start-up.
  struct Notice {
    double due = 0;
    std::optional<AdNotice> kind;
    AdFormat format = AdFormat::Interstitial;
    AdRecord ad;
  };
  struct Slot {
    State state = State::Empty;
    AdRecord ad;
    AdNoticeHandler handler;
  };

  const AdFormatSettings& SettingsOf(AdFormat format) const;
  Slot& SlotOf(AdFormat format);  // under mutex_
  double Now() const;             // under mutex_
  void Schedule(double delay, AdFormat format, std::optional<AdNotice> kind, const AdRecord& ad);
  std::size_t UnitIdPlace(std::string_view adUnitId);  // under mutex_
  std::string_view DrawNetwork(const AdFormatSettings& settings);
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
  std::array<Slot, 3> slots_;         // by AdFormat
  std::vector<Notice> timeline_;      // in due order; equal times in order of scheduling
  std::vector<std::string> unitIds_;  // every ad unit id asked for, in the order first asked,
  std::size_t unitIdCount_ = 0;       // then kept texts for more

  std::mutex sendMutex_;  // held while a handler runs, so SetNotices waits for it
  AdInfo outgoing_;       // the ad of the notice going out, under sendMutex_
  std::thread worker_;
};

}  // namespace kf
