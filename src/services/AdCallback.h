#pragma once
// What the game runs when an ad ends well: a rewarded video's reward, an
// interstitial's close. It runs on a later frame, so it keeps a checked handle
// of the scene thing it belongs to; when that is gone by then (a level scene
// unloaded while the ad was showing) the callback is dropped with a log line
// instead of reaching into a destroyed object.
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/scene/Object.h"

namespace kf {

class AdCallback {
 public:
  AdCallback() = default;
  AdCallback(std::nullptr_t) {}  // NOLINT: `ShowInterAds("level_fail", nullptr)`
  // Runs `action` while `owner` (a component of a scene, usually the caller) lives.
  AdCallback(Object& owner, std::function<void()> action)
      : owner_(&owner), owned_(true), action_(std::move(action)) {}
  // For callers that live the whole launch (the long-lived managers).
  static AdCallback ForLaunch(std::function<void()> action) {
    AdCallback callback;
    callback.action_ = std::move(action);
    return callback;
  }

  explicit operator bool() const { return static_cast<bool>(action_); }
  bool OwnerGone() const { return owned_ && !owner_; }

  // Runs the action unless its owner is gone; `what` names the callback in
  // the log line of a dropped one. False when nothing ran.
  bool Run(std::string_view what) const;

 private:
  Handle<Object> owner_;
  bool owned_ = false;
  std::function<void()> action_;
};

}  // namespace kf
