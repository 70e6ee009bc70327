#include "services/VTrackingManager.h"

namespace kf {

VTrackingManager* VTrackingManager::Instance = nullptr;

VTrackingManager::VTrackingManager() {
  if (!Instance) Instance = this;
}

// The game never destroys its manager; tests do, and must not leave a dangling Instance.
VTrackingManager::~VTrackingManager() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace kf
