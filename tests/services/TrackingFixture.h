#pragma once
// A launch of the analytics manager on fake services, in-memory stores and a
// clock the test sets; Relaunch ends the launch and starts the next one on the
// same stores, as the app does from one day to another.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/app/MainLoopQueue.h"
#include "platform/core/Log.h"
#include "progression/DataFunctions.h"
#include "services/VTrackingManager.h"
#include "support/FakeAnalyticsServices.h"

namespace kf::test {

using namespace std::chrono_literals;

class TrackingFixture : public testing::Test {
 protected:
  using TimePoint = VTrackingManager::TimePoint;

  // Noon UTC of an epoch day.
  static TimePoint Day(std::int32_t day) { return TimePoint(std::chrono::days(day)) + 12h; }

  void SetUp() override {
    Log::SetStderrEnabled(false);
    DataFunctions::UseInMemoryStores();
  }
  void TearDown() override {
    manager.reset();
    DataFunctions::UseInMemoryStores();
  }

  VTrackingManager& Launch() {
    manager.reset();
    auto remote = std::move(analytics.remote);  // what the service knows outlives a launch
    analytics = FakeAnalyticsService();
    analytics.remote = std::move(remote);
    second = FakeSecondAnalyticsService();
    TrackingServices services;
    services.analytics = &analytics;
    services.second = &second;
    services.mainLoop = &queue;
    services.now = [this] { return now; };
    services.systemMemoryMb = [this] { return ramMb; };
    services.initAds = [this] {
      ++adsStarted;
      if (onInitAds) onInitAds();
    };
    manager = std::make_unique<VTrackingManager>(std::move(services));
    return *manager;
  }
  // The dependency check answers (from its thread) and the main loop applies it.
  void CompleteCheck(std::string status = "available") {
    second.CompleteCheck(std::move(status));
    queue.RunPending();
  }

  TimePoint now = Day(20446);
  int ramMb = 4096;
  int adsStarted = 0;
  std::function<void()> onInitAds;  // what starting the ads does besides counting
  FakeAnalyticsService analytics;
  FakeSecondAnalyticsService second;
  MainLoopQueue queue;
  std::unique_ptr<VTrackingManager> manager;
};

}  // namespace kf::test
