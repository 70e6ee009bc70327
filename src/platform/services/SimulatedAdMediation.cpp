#include "platform/services/SimulatedAdMediation.h"

#include <utility>

#include "platform/storage/DataDirectory.h"

namespace kf {
namespace {

constexpr std::string_view kAdMob = "AdMob";
// A viewer who closes a rewarded video early stays this share of it.
constexpr double kEarlyCloseShare = 0.3;

}  // namespace

SimulatedAdMediation::SimulatedAdMediation(AdMediationSettings settings, Clock clock)
    : settings_(std::move(settings)),
      clock_(clock),
      started_(std::chrono::steady_clock::now()),
      random_(settings_.seed) {
  worker_ = std::thread([this] { Run(); });
}

std::unique_ptr<SimulatedAdMediation> SimulatedAdMediation::Open(const DataDirectory& directory,
                                                                 Clock clock) {
  return std::make_unique<SimulatedAdMediation>(
      AdMediationSettings::Read(directory.AdsSettingsFile()), clock);
}

SimulatedAdMediation::~SimulatedAdMediation() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

const AdFormatSettings& SimulatedAdMediation::SettingsOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial:
      return settings_.interstitial;
    case AdFormat::Rewarded:
      return settings_.rewarded;
    case AdFormat::AppOpen:
      break;
  }
  return settings_.appOpen;
}

double SimulatedAdMediation::Now() const {
  if (clock_ == Clock::Stepped) return steppedNow_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void SimulatedAdMediation::Schedule(double delay, AdFormat format, std::optional<AdNotice> kind,
                                    const AdInfo& info) {
  timeline_.emplace(Now() + delay, Notice{kind, format, info});
  wake_.notify_all();
}

void SimulatedAdMediation::SetSdkKey(std::string_view) {}

void SimulatedAdMediation::Initialize(std::function<void()> done) {
  const std::lock_guard lock(mutex_);
  initialized_ = std::move(done);
  Schedule(settings_.initSeconds, AdFormat::Interstitial, std::nullopt, {});
}

void SimulatedAdMediation::SetNotices(AdFormat format, AdNoticeHandler handler) {
  const std::lock_guard sending(sendMutex_);
  const std::lock_guard lock(mutex_);
  slots_[format].handler = std::move(handler);
}

std::string SimulatedAdMediation::DrawNetwork(const AdFormatSettings& settings) {
  if (random_.Chance(settings.admobPercent) || settings.networks.empty())
    return std::string(kAdMob);
  return settings.networks[random_.Range(0, static_cast<int>(settings.networks.size()))];
}

// Every outcome is drawn now, in the order of the requests.
void SimulatedAdMediation::Load(AdFormat format, std::string_view adUnitId) {
  const std::lock_guard lock(mutex_);
  Slot& slot = slots_[format];
  if (slot.state != State::Empty) return;  // one ad of a format at a time
  const AdFormatSettings& settings = SettingsOf(format);
  slot.state = State::Loading;
  AdInfo ad{std::string(adUnitId), "", settings.revenue};
  if (random_.Chance(settings.fillPercent)) {
    ad.networkName = DrawNetwork(settings);
    Schedule(settings.loadSeconds, format, AdNotice::Loaded, ad);
  } else {
    Schedule(settings.loadSeconds, format, AdNotice::LoadFailed, ad);
  }
}

bool SimulatedAdMediation::IsReady(AdFormat format, std::string_view) {
  const std::lock_guard lock(mutex_);
  return slots_[format].state == State::Ready;
}

void SimulatedAdMediation::Show(AdFormat format, std::string_view adUnitId) {
  const std::lock_guard lock(mutex_);
  Slot& slot = slots_[format];
  const AdFormatSettings& settings = SettingsOf(format);
  if (slot.state != State::Ready || random_.Chance(settings.displayFailPercent)) {
    if (slot.state == State::Ready) slot.state = State::Empty;
    Schedule(0, format, AdNotice::DisplayFailed, {std::string(adUnitId), slot.ad.networkName, 0});
    return;
  }
  slot.state = State::Showing;
  ScheduleShow(format, settings);
}

// On screen: displayed and paid at once, maybe a click half way, then the
// close, with the reward just before it for a video watched to its end.
void SimulatedAdMediation::ScheduleShow(AdFormat format, const AdFormatSettings& settings) {
  const AdInfo& ad = slots_[format].ad;
  const bool clicked = random_.Chance(settings.clickPercent);
  const bool watched =
      format == AdFormat::Rewarded && random_.Chance(settings.watchToRewardPercent);
  const bool closedEarly = format == AdFormat::Rewarded && !watched;
  const double onScreen = settings.showSeconds * (closedEarly ? kEarlyCloseShare : 1.0);
  Schedule(0, format, AdNotice::Displayed, ad);
  Schedule(0, format, AdNotice::RevenuePaid, ad);
  if (clicked) Schedule(onScreen / 2, format, AdNotice::Clicked, ad);
  if (watched) Schedule(onScreen, format, AdNotice::RewardReceived, ad);
  Schedule(onScreen, format, AdNotice::Hidden, ad);
}

void SimulatedAdMediation::AdvanceTo(double seconds) {
  std::unique_lock lock(mutex_);
  if (clock_ != Clock::Stepped) return;
  if (seconds > steppedNow_) steppedNow_ = seconds;
  wake_.notify_all();
  idle_.wait(lock, [this] { return stopping_ || (!sending_ && !NextIsDue()); });
}

bool SimulatedAdMediation::NextIsDue() const {
  return !timeline_.empty() && timeline_.begin()->first <= Now();
}

void SimulatedAdMediation::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (NextIsDue()) {
      const Notice notice = timeline_.begin()->second;
      timeline_.erase(timeline_.begin());
      Apply(notice);
      sending_ = true;
      lock.unlock();
      Send(notice);
      lock.lock();
      sending_ = false;
      continue;
    }
    idle_.notify_all();
    if (clock_ == Clock::Stepped || timeline_.empty())
      wake_.wait(lock);
    else
      wake_.wait_until(lock,
                       started_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(timeline_.begin()->first)));
  }
  idle_.notify_all();
}

void SimulatedAdMediation::Apply(const Notice& notice) {
  Slot& slot = slots_[notice.format];
  if (notice.kind == AdNotice::Loaded) {
    slot.state = State::Ready;
    slot.ad = notice.info;
  }
  if (notice.kind == AdNotice::LoadFailed || notice.kind == AdNotice::Hidden)
    slot.state = State::Empty;
}

void SimulatedAdMediation::Send(const Notice& notice) {
  const std::lock_guard sending(sendMutex_);
  AdNoticeHandler handler;
  std::function<void()> initialized;
  {
    const std::lock_guard lock(mutex_);
    if (notice.kind)
      handler = slots_[notice.format].handler;
    else
      initialized = std::exchange(initialized_, {});
  }
  if (initialized) initialized();
  if (handler) handler(*notice.kind, notice.info);
}

}  // namespace kf
