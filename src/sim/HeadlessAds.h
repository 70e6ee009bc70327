#pragma once
// The ad manager of a headless run, as the game's first scene holds it: on the
// simulated mediation service, whose clock steps with the run's frames so that
// a seed plays the same ads every time, and started only when the analytics
// manager in use has passed its dependency check. The cooldowns count the
// run's real seconds of play.
#include <memory>

#include "platform/services/AdMediationSettings.h"
#include "services/VAdsManager.h"

namespace kf {

class SimulatedAdMediation;
class World;

class HeadlessAds {
 public:
  // Who makes the ad manager: this run, or the first scene (on services()).
  enum class Manager { MadeHere, ByTheFirstScene };

  HeadlessAds(World& world, const AdMediationSettings& settings,
              Manager manager = Manager::MadeHere);
  ~HeadlessAds();
  HeadlessAds(const HeadlessAds&) = delete;
  HeadlessAds& operator=(const HeadlessAds&) = delete;

  // The service and the stepped clock of the cooldowns, for an ad manager.
  const AdsServices& services() const { return services_; }
  // After each frame: what the service has to say by now goes out before the next one.
  void AfterFrame();

 private:
  World& world_;
  std::unique_ptr<SimulatedAdMediation> service_;
  AdsServices services_;
};

}  // namespace kf
