#pragma once
// The ad manager of a headless run, as the game's first scene holds it: on the
// simulated mediation service, whose clock steps with the run's frames so that
// a seed plays the same ads every time, and started only when the analytics
// manager in use has passed its dependency check. The cooldowns count the
// run's real seconds of play.
#include <memory>

#include "platform/services/AdMediationSettings.h"

namespace kf {

class SimulatedAdMediation;
class VAdsManager;
class World;

class HeadlessAds {
 public:
  HeadlessAds(World& world, const AdMediationSettings& settings);
  ~HeadlessAds();
  HeadlessAds(const HeadlessAds&) = delete;
  HeadlessAds& operator=(const HeadlessAds&) = delete;

  // After each frame: what the service has to say by now goes out before the next one.
  void AfterFrame();
  VAdsManager& manager() { return *manager_; }

 private:
  World& world_;
  std::unique_ptr<SimulatedAdMediation> service_;
  VAdsManager* manager_ = nullptr;
};

}  // namespace kf
