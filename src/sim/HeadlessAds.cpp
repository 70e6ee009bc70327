/*
 * Ties a simulated mediation service and a clock read from the world to the ad manager, which is
 * either created here or left for the first scene to make from the same services.
 */
#include "sim/HeadlessAds.h"

#include <chrono>

#include "platform/scene/World.h"
#include "platform/services/SimulatedAdMediation.h"
#include "services/VTrackingManager.h"

namespace kf {

HeadlessAds::HeadlessAds(World& world, const AdMediationSettings& settings, Manager manager)
    : world_(world),
      service_(
          std::make_unique<SimulatedAdMediation>(settings, SimulatedAdMediation::Clock::Stepped)) {
  services_.mediation = service_.get();
  // The lambda holds the world by reference, so it may be called only while that world lives.
  services_.now = [&world] {
    return std::chrono::system_clock::time_point() +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(
               std::chrono::duration<double>(world.time().unscaledTime));
  };
  if (manager == Manager::ByTheFirstScene) return;
  VAdsManager& made = VAdsManager::Create(world, services_);
  if (VTrackingManager::Instance && VTrackingManager::Instance->isInited) made.InitAds();
}

// The world (and the manager with it) goes before the service it listens to.
HeadlessAds::~HeadlessAds() = default;

void HeadlessAds::AfterFrame() { service_->AdvanceTo(world_.time().unscaledTime); }

}  // namespace kf
