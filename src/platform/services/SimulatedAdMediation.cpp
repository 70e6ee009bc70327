/*
 * Plays an ad service by drawing outcomes at random and delivering them later as timed notices.
 * Load and Show change the format's slot and put notices on timeline_ under mutex_. The worker
 * thread takes each one when due, applies its state change, then calls the handler with mutex_
 * released, so a handler may call Load or Show again. A slot goes from Empty through Loading,
 * Ready and Showing back to Empty, and a failure empties it early.
 */
#include "platform/services/SimulatedAdMediation.h"

#include <algorithm>
#include <utility>

#include "platform/storage/DataDirectory.h"

namespace kf {
namespace {

constexpr std::string_view kAdMob = "AdMob";
// A viewer who closes a rewarded video early stays this share of it.
constexpr double kEarlyCloseShare = 0.3;
// Room kept from the start: notices waiting at once (a show schedules five per
// format), ad unit ids (one per format) and the texts of the ad being sent.
constexpr std::size_t kTimelineRoom = 64;
constexpr std::size_t kUnitIdRoom = 8;
constexpr std::size_t kTextRoom = 64;

}  // namespace

SimulatedAdMediation::SimulatedAdMediation(AdMediationSettings settings, Clock clock)
    : settings_(std::move(settings)),
      clock_(clock),
      started_(std::chrono::steady_clock::now()),
      random_(settings_.seed) {
  timeline_.reserve(kTimelineRoom);
  unitIds_.resize(kUnitIdRoom);
  for (std::string& unitId : unitIds_) unitId.reserve(kTextRoom);
  outgoing_.adUnitId.reserve(kTextRoom);
  outgoing_.networkName.reserve(kTextRoom);
  // Started last, because Run uses the members prepared above straight away.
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
  // Waits for a handler that is still running; notices left on the timeline are not sent.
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

SimulatedAdMediation::Slot& SimulatedAdMediation::SlotOf(AdFormat format) {
  // The format's numeric value is the index, so it must stay within the three places of slots_.
  return slots_[static_cast<std::size_t>(format)];
}

double SimulatedAdMediation::Now() const {
  if (clock_ == Clock::Stepped) return steppedNow_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

// Call with mutex_ held. upper_bound inserts behind notices of the same due time, so those go out
// in the order they were scheduled: on a stepped clock, a reward and a close both due at 10 s keep
// the reward first.
void SimulatedAdMediation::Schedule(double delay, AdFormat format, std::optional<AdNotice> kind,
                                    const AdRecord& ad) {
  const Notice notice{Now() + delay, kind, format, ad};
  const auto after =
      std::upper_bound(timeline_.begin(), timeline_.end(), notice.due,
                       [](double due, const Notice& waiting) { return due < waiting.due; });
  timeline_.insert(after, notice);
  // The new notice may be due before the one the worker is sleeping for.
  wake_.notify_all();
}

// A new id takes a kept text while there is one.
std::size_t SimulatedAdMediation::UnitIdPlace(std::string_view adUnitId) {
  // Only the first unitIdCount_ places hold ids, so the search stops there. Records keep the
  // index, which stays valid even when emplace_back moves the texts.
  const auto asked = unitIds_.begin() + static_cast<std::ptrdiff_t>(unitIdCount_);
  const auto known = std::find(unitIds_.begin(), asked, adUnitId);
  if (known != asked) return static_cast<std::size_t>(known - unitIds_.begin());
  if (unitIdCount_ < unitIds_.size())
    unitIds_[unitIdCount_].assign(adUnitId);
  else
    unitIds_.emplace_back(adUnitId);
  return unitIdCount_++;
}

void SimulatedAdMediation::SetSdkKey(std::string_view) {}

void SimulatedAdMediation::Initialize(std::function<void()> done) {
  const std::lock_guard lock(mutex_);
  initialized_ = std::move(done);
  // The missing kind marks the end of the start-up; the format is only a filler, since Apply
  // changes nothing for such a notice.
  Schedule(settings_.initSeconds, AdFormat::Interstitial, std::nullopt, {});
}

void SimulatedAdMediation::SetNotices(AdFormat format, AdNoticeHandler handler) {
  // Taken in the same order as in Send, so the two cannot deadlock. Once this returns, the old
  // handler is neither running nor called again. A handler must not call SetNotices itself, as its
  // thread already holds this lock.
  const std::lock_guard sending(sendMutex_);
  const std::lock_guard lock(mutex_);
  SlotOf(format).handler = std::move(handler);
}

std::string_view SimulatedAdMediation::DrawNetwork(const AdFormatSettings& settings) {
  // The returned view points into settings_ or at a constant, so it outlives the notices that
  // carry it.
  if (random_.Chance(settings.admobPercent) || settings.networks.empty()) return kAdMob;
  return settings.networks[random_.Range(0, static_cast<int>(settings.networks.size()))];
}

// Every outcome is drawn now, in the order of the requests.
void SimulatedAdMediation::Load(AdFormat format, std::string_view adUnitId) {
  const std::lock_guard lock(mutex_);
  Slot& slot = SlotOf(format);
  if (slot.state != State::Empty) return;  // one ad of a format at a time
  const AdFormatSettings& settings = SettingsOf(format);
  slot.state = State::Loading;
  AdRecord ad{UnitIdPlace(adUnitId), {}, settings.revenue};
  // The slot stays Loading for loadSeconds whether the ad fills or fails; the state changes only
  // when the notice falls due.
  if (random_.Chance(settings.fillPercent)) {
    ad.network = DrawNetwork(settings);
    Schedule(settings.loadSeconds, format, AdNotice::Loaded, ad);
  } else {
    Schedule(settings.loadSeconds, format, AdNotice::LoadFailed, ad);
  }
}

bool SimulatedAdMediation::IsReady(AdFormat format, std::string_view) {
  const std::lock_guard lock(mutex_);
  return SlotOf(format).state == State::Ready;
}

void SimulatedAdMediation::Show(AdFormat format, std::string_view adUnitId) {
  const std::lock_guard lock(mutex_);
  Slot& slot = SlotOf(format);
  const AdFormatSettings& settings = SettingsOf(format);
  // The failure chance is drawn only when an ad is ready, so a Show without one does not shift the
  // later random outcomes.
  if (slot.state != State::Ready || random_.Chance(settings.displayFailPercent)) {
    // A failed display uses up the ready ad, while a slot that is Loading or Showing keeps its
    // state.
    if (slot.state == State::Ready) slot.state = State::Empty;
    Schedule(0, format, AdNotice::DisplayFailed, {UnitIdPlace(adUnitId), slot.ad.network, 0});
    return;
  }
  slot.state = State::Showing;
  ScheduleShow(format, settings);
}

// On screen: displayed and paid at once, maybe a click half way, then the
// close, with the reward just before it for a video watched to its end.
void SimulatedAdMediation::ScheduleShow(AdFormat format, const AdFormatSettings& settings) {
  const AdRecord& ad = SlotOf(format).ad;
  const bool clicked = random_.Chance(settings.clickPercent);
  const bool watched =
      format == AdFormat::Rewarded && random_.Chance(settings.watchToRewardPercent);
  const bool closedEarly = format == AdFormat::Rewarded && !watched;
  // With showSeconds at 10, a full view closes at 10 with any click at 5; a rewarded video closed
  // early ends at 3 with any click at 1.5 and no reward.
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
  // Time never runs backwards; an earlier value leaves the clock alone but still waits for what is
  // due.
  if (seconds > steppedNow_) steppedNow_ = seconds;
  wake_.notify_all();
  // A notice being sent has already left the timeline, so sending_ is needed to wait for its
  // handler too. Anything that handler schedules for the current time is also waited for. Calling
  // this from a handler would wait on itself.
  idle_.wait(lock, [this] { return stopping_ || (!sending_ && !NextIsDue()); });
}

bool SimulatedAdMediation::NextIsDue() const {
  return !timeline_.empty() && timeline_.front().due <= Now();
}

void SimulatedAdMediation::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (NextIsDue()) {
      // Copied, because the timeline may change while the notice is sent without the lock.
      const Notice notice = timeline_.front();
      timeline_.erase(timeline_.begin());
      // Applied before sending, so a handler told of Hidden finds the slot Empty and can Load the
      // next ad at once.
      Apply(notice);
      sending_ = true;
      lock.unlock();
      Send(notice);
      lock.lock();
      sending_ = false;
      continue;
    }
    idle_.notify_all();
    // Stepped time moves only in AdvanceTo, which wakes the worker, so no timeout is needed. A
    // wake-up without cause is harmless, since the loop checks the timeline again.
    if (clock_ == Clock::Stepped || timeline_.empty())
      wake_.wait(lock);
    else
      wake_.wait_until(lock,
                       started_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(timeline_.front().due)));
  }
  idle_.notify_all();
}

// Displayed, clicked, paid and reward notices leave the slot as it is. DisplayFailed does too,
// because Show has already emptied a ready slot.
void SimulatedAdMediation::Apply(const Notice& notice) {
  Slot& slot = SlotOf(notice.format);
  if (notice.kind == AdNotice::Loaded) {
    slot.state = State::Ready;
    slot.ad = notice.ad;
  }
  if (notice.kind == AdNotice::LoadFailed || notice.kind == AdNotice::Hidden)
    slot.state = State::Empty;
}

// The handler is called where it is kept: SetNotices, the only one to change
// it, waits for sendMutex_.
void SimulatedAdMediation::Send(const Notice& notice) {
  const std::lock_guard sending(sendMutex_);
  const AdNoticeHandler* handler = nullptr;
  std::function<void()> initialized;
  {
    // Held only while the texts are copied. The handler pointer stays good after its release
    // because sendMutex_ is still held.
    const std::lock_guard lock(mutex_);
    if (notice.kind) {
      handler = &SlotOf(notice.format).handler;
      outgoing_.adUnitId.assign(unitIds_[notice.ad.unitId]);
      outgoing_.networkName.assign(notice.ad.network);
      outgoing_.revenue = notice.ad.revenue;
    } else {
      // Emptied as it is taken, so each callback runs at most once. After two Initialize calls
      // before the first notice, that notice runs the later callback and the second finds none.
      initialized = std::exchange(initialized_, {});
    }
  }
  if (initialized) initialized();
  if (handler && *handler) (*handler)(*notice.kind, outgoing_);
}

}  // namespace kf
