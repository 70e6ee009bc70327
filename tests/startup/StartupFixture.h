#pragma once
// A launch of the game's long-lived managers on in-memory stores, a wall
// clock the test sets on the local clock (one hour ahead of UTC), a
// notification service in memory and the analytics manager on fake
// services. Relaunch ends the launch and starts the next one on the same
// stores and notifications, as the app does from one day to another.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/MainLoopQueue.h"
#include "platform/app/WallClock.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/LocalNotificationService.h"
#include "progression/DataFunctions.h"
#include "services/VAdsManager.h"
#include "services/VTrackingManager.h"
#include "startup/GiftManager.h"
#include "startup/OfflineManager.h"
#include "startup/PNManager.h"
#include "support/FakeAnalyticsServices.h"

namespace kf::test {

using namespace std::chrono_literals;

// A reading of the local clock: day 1 is 2026-12-24.
inline LocalTime At(int day, int hour, int minute = 0) {
  using namespace std::chrono;
  const local_days first{year(2026) / December / 24};
  return LocalTime(first.time_since_epoch() + days(day - 1) + hours(hour) + minutes(minute));
}

class StartupFixture : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderrEnabled(false);
    DataFunctions::UseInMemoryStores();
    NotificationService::Use(&notifications);
    clock.SetLocal(At(1, 10));
  }
  void TearDown() override {
    EndLaunch();
    NotificationService::Use(nullptr);
    DataFunctions::UseInMemoryStores();
  }

  // The first scene's managers, at `local` on the device's clock; the
  // analytics manager only `withTracking`.
  void Launch(LocalTime local, bool withTracking = true) {
    EndLaunch();
    clock.SetLocal(local);
    if (withTracking) StartTracking();
    world = std::make_unique<World>();
    GameObject& managers = world->CreateObject("Managers");
    managers.AddComponent<GiftManager>();
    managers.AddComponent<PNManager>();
    world->Frame(1.0f / 60);
  }
  void EndLaunch() {
    world.reset();
    tracking.reset();
    OfflineManager::ForgetInstance();
  }
  // The analytics manager; its dependency check waits for CompleteCheck.
  void StartTracking() {
    tracking.reset();  // a launch has one: the first made is the Instance
    analytics = FakeAnalyticsService();
    second = FakeSecondAnalyticsService();
    TrackingServices services;
    services.analytics = &analytics;
    services.second = &second;
    services.mainLoop = &queue;
    services.initAds = &VAdsManager::InitInstance;
    tracking = std::make_unique<VTrackingManager>(std::move(services));
  }
  // The dependency check passes (on its thread) and the main loop applies it.
  void CompleteCheck() {
    second.CompleteCheck("available");
    queue.RunPending();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(1.0f / 60);
  }

  std::vector<SentEvent> Sent(std::string_view name) const {
    std::vector<SentEvent> found;
    for (const SentEvent& event : analytics.events)
      if (event.name == name) found.push_back(event);
    return found;
  }
  std::vector<std::string> FireTimes() const {
    std::vector<std::string> times;
    for (const ScheduledNotification& scheduled : notifications.Scheduled())
      times.push_back(LocalNotificationService::LocalTimeText(scheduled.notification.fireTime));
    return times;
  }

  SetWallClock clock{UtcTime{}, std::chrono::hours(1)};
  ScopedWallClock usingClock{clock};
  LocalNotificationService notifications;
  FakeAnalyticsService analytics;
  FakeSecondAnalyticsService second;
  MainLoopQueue queue;
  std::unique_ptr<VTrackingManager> tracking;
  std::unique_ptr<World> world;
};

}  // namespace kf::test
