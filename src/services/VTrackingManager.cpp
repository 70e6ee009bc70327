#include "services/VTrackingManager.h"

#include <utility>

#include "platform/app/MainLoopQueue.h"
#include "platform/app/WallClock.h"
#include "platform/core/Log.h"
#include "platform/services/SystemBridge.h"
#include "platform/storage/PlainStore.h"
#include "progression/DataFunctions.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TVal.h"

namespace kf {

VTrackingManager* VTrackingManager::Instance = nullptr;

VTrackingManager::VTrackingManager() : self_(std::make_shared<VTrackingManager*>(this)) {
  if (!Instance) Instance = this;
  launchStarted_ = Now();
}

VTrackingManager::VTrackingManager(TrackingServices services)
    : services_(std::move(services)), self_(std::make_shared<VTrackingManager*>(this)) {
  if (!Instance) Instance = this;
  launchStarted_ = Now();
  StartUp();
}

// The game never destroys its manager; tests do, and must not leave a
// dangling Instance, nor jobs on the main loop that would reach this one.
VTrackingManager::~VTrackingManager() {
  *self_ = nullptr;
  if (Instance == this) Instance = nullptr;
}

VTrackingManager::TimePoint VTrackingManager::Now() const {
  return services_.now ? services_.now() : WallClock::Current().SystemNow();
}

void VTrackingManager::StartUp() {
  isInited = false;
  SystemBridge::Current();  // the vibration bridge, ready before the first hit
  if (services_.analytics) services_.analytics->Start();
  InitContext();
  LaunchDependencyCheck();
  ListenForRemoteValues();
  UpdateRemoteConfig();  // before any fetch this applies the built-in defaults
  PlainStore& plain = DataFunctions::Plain();
  const std::int32_t lastPlayDay = plain.GetInt(PP_LastPlayDay, -1);
  const std::int32_t today = Today();
  Track(TEvent::AppOpen,
        TParams::New().Set(TParam::Source, TVal::Cold).Set(TParam::SecsSinceLast, 0));
  if (lastPlayDay != today) {
    TrackDayFirstSession(lastPlayDay < 0 ? today : lastPlayDay);
    plain.SetInt(PP_LastPlayDay, today);
    plain.Save();
  }
  PushStartUpAttributes();
  SendPendingLevelEnd();
}

void VTrackingManager::TrackDayFirstSession(std::int32_t lastPlayDay) {
  const std::int32_t best = DataFunctions::Plain().GetInt(kBestLevel, 0);
  const std::int64_t days = static_cast<std::int64_t>(Today()) - lastPlayDay;
  Track(TEvent::DayFirstSession,
        TParams::New().Set(TParam::BestLevel, best).Set(TParam::DaysSinceLastPlay, days));
}

std::function<void()> VTrackingManager::OnMainLoop(std::function<void(VTrackingManager&)> job) {
  return [self = self_, job = std::move(job)] {
    if (*self) job(**self);
  };
}

// The check reports on its own thread; its answer is applied on the main loop.
void VTrackingManager::LaunchDependencyCheck() {
  if (!services_.second) return;
  MainLoopQueue* queue = services_.mainLoop ? services_.mainLoop : &MainLoopQueue::Main();
  auto self = self_;
  services_.second->CheckDependencies([queue, self](std::string status) {
    queue->Post([self, status = std::move(status)] {
      if (*self) (*self)->OnDependencyCheck(status);
    });
  });
}

void VTrackingManager::OnDependencyCheck(const std::string& status) {
  dependencyCheckDone_ = true;
  services_.second->SetCollectionEnabled(true);
  if (status == SecondAnalyticsService::kAvailable) {
    isInited = true;
    if (services_.initAds) services_.initAds();
    return;
  }
  Log::Error("[VTrackingManager] second analytics service unavailable — status=" + status +
             "; it receives nothing and ads stay off this launch");
}

// New remote values are noticed on the service's thread and applied on the main loop.
void VTrackingManager::ListenForRemoteValues() {
  if (!services_.analytics) return;
  MainLoopQueue* queue = services_.mainLoop ? services_.mainLoop : &MainLoopQueue::Main();
  auto refresh = OnMainLoop([](VTrackingManager& manager) { manager.UpdateRemoteConfig(); });
  services_.analytics->OnRemoteValuesArrived([queue, refresh] { queue->Post(refresh); });
}

}  // namespace kf
