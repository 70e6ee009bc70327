/*
 * Wraps an ad service and keeps a countdown card for the ad being shown. Show records the format
 * and start time before passing the call on, SetNotices adds a step that clears the record when
 * the ad closes or fails, and CardText turns the record into text. mutex_ guards the record; the
 * card's text and its last values are used by CardText alone, outside the lock.
 */
#include "desktop/AdOnScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kf {
namespace {

// What the card says about the kind of ad, above its countdown.
std::string_view Heading(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "<size=96><color=yellow>REWARDED VIDEO</color></size>\n"
             "Watch it to the end for your reward\n";
    case AdFormat::AppOpen:
      return "<size=96><color=yellow>WELCOME BACK</color></size>\nAn ad before the game goes on\n";
    case AdFormat::Interstitial:
      break;
  }
  return "<size=96><color=yellow>ADVERTISEMENT</color></size>\nThe game goes on after this ad\n";
}

}  // namespace

AdOnScreen::AdOnScreen(AdMediationService& service, const AdMediationSettings& settings,
                       std::function<double()> now)
    : service_(service), settings_(settings), now_(std::move(now)) {}

// The game's handler hears every notice as before; a close or a failed
// display also takes the card down. An empty handler stays empty, so that a
// listener that goes away stops the notices.
void AdOnScreen::SetNotices(AdFormat format, AdNoticeHandler handler) {
  if (!handler) return service_.SetNotices(format, {});
  // The closure keeps this, so the object must outlive the handler it leaves with the service.
  service_.SetNotices(
      format, [this, format, handler = std::move(handler)](AdNotice notice, const AdInfo& ad) {
        // Clears the record before the game's handler runs, so that a handler which shows the next
        // ad at once does not have its new card taken down.
        if (notice == AdNotice::Hidden || notice == AdNotice::DisplayFailed) Closed(format);
        handler(notice, ad);
      });
}

void AdOnScreen::Show(AdFormat format, std::string_view adUnitId) {
  {
    const std::lock_guard lock(mutex_);
    showing_ = format;
    shownAt_ = now_();
  }
  // Called after the lock is released, since a notice arriving during this call would lock the
  // mutex again in Closed. The record is already set by then, so an immediate failure can clear
  // it.
  service_.Show(format, adUnitId);
}

void AdOnScreen::Closed(AdFormat format) {
  const std::lock_guard lock(mutex_);
  // A late notice for one format leaves the card of another format standing.
  if (showing_ == format) showing_.reset();
}

bool AdOnScreen::Showing() {
  const std::lock_guard lock(mutex_);
  return showing_.has_value();
}

double AdOnScreen::ShowSeconds(AdFormat format) const {
  switch (format) {
    case AdFormat::Rewarded:
      return settings_.rewarded.showSeconds;
    case AdFormat::AppOpen:
      return settings_.appOpen.showSeconds;
    case AdFormat::Interstitial:
      break;
  }
  return settings_.interstitial.showSeconds;
}

std::string_view AdOnScreen::CardText() {
  std::optional<AdFormat> format;
  double shownAt = 0;
  {
    const std::lock_guard lock(mutex_);
    format = showing_;
    shownAt = shownAt_;
  }
  if (!format) {
    card_.clear();
    return {};
  }
  const double left = ShowSeconds(*format) - (now_() - shownAt);
  // Rounds up and stops at 0: with 5 seconds to show and 1.2 gone, 3.8 reads as 4, and an ad that
  // overruns stays at 0.
  const int seconds = std::max(0, static_cast<int>(std::ceil(left)));
  // The text is rebuilt only when the whole second or the format changes. The returned view points
  // into card_, so it is good only until a later call rebuilds or clears it.
  if (card_.empty() || seconds != cardSeconds_ || format != cardFormat_) {
    card_ = Heading(*format);
    card_ += std::to_string(seconds) + " s left";
    cardSeconds_ = seconds;
    cardFormat_ = format;
  }
  return card_;
}

}  // namespace kf
