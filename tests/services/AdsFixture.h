#pragma once
// A launch with the ad manager on a fake mediation service: the analytics
// manager on its fakes (TrackingFixture), a world whose frames empty the test's
// main-loop queue first as the application does, and the local clock of the
// cooldowns in the test's hands (`now`).
#include <memory>

#include "platform/app/MainLoopQueue.h"
#include "platform/scene/World.h"
#include "services/TrackingFixture.h"
#include "services/VAdsManager.h"
#include "support/FakeAdMediation.h"
#include "support/Simulate.h"

namespace kf::test {

class AdsFixture : public TrackingFixture {
 protected:
  void SetUp() override {
    TrackingFixture::SetUp();
    Launch();
    AdsServices services;
    services.mediation = &mediation;
    services.mainLoop = &queue;
    services.now = [this] { return now; };
    ads = &VAdsManager::Create(*world, std::move(services));
  }
  void TearDown() override {
    world.reset();
    TrackingFixture::TearDown();
  }

  // The launch as the game makes it: the dependency check passes and starts
  // the ads, and the service reports that it is ready, on the next frame.
  void StartAds() {
    onInitAds = &VAdsManager::InitInstance;
    CompleteCheck();
    mediation.initialized();
    Frame();
  }
  void Frame() {
    queue.RunPending();
    world->Frame(kFrame);
  }
  void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) Frame();
  }
  // The service reports one notice of the format (on the test's thread).
  void Notify(AdFormat format, AdNotice notice, const AdInfo& ad = {}) {
    mediation.Notify(format, notice, ad);
  }
  void Loaded(AdFormat format, std::string network = "AppLovin") {
    mediation.ready[format] = true;
    Notify(format, AdNotice::Loaded, {"", std::move(network), 0});
    Frame();
  }
  // The service grants the video now showing its reward; the reward reaches
  // the game on the next frame, and a new video loads.
  void Rewarded() {
    Notify(AdFormat::Rewarded, AdNotice::Displayed);
    Notify(AdFormat::Rewarded, AdNotice::RewardReceived);
    Notify(AdFormat::Rewarded, AdNotice::Hidden);
    Frame();
    Frame();
    Loaded(AdFormat::Rewarded);
  }
  std::vector<std::vector<std::string>> Opportunities() const {
    std::vector<std::vector<std::string>> found;
    for (const SentEvent* event : analytics.Named("ad_opportunity"))
      found.push_back({*event->Param("ad_type"), *event->Param("placement"),
                       *event->Param("filled"), *event->Param("block_reason")});
    return found;
  }

  FakeAdMediation mediation;
  std::unique_ptr<World> world = std::make_unique<World>();
  VAdsManager* ads = nullptr;
};

}  // namespace kf::test
