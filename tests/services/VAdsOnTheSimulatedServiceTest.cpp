// The ad manager on the simulated mediation service, whose notices come from
// its own thread as a real service's do.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/services/SimulatedAdMediation.h"
#include "platform/storage/PlainStore.h"
#include "services/TrackingFixture.h"
#include "services/VAdsManager.h"
#include "support/Simulate.h"

namespace kf::test {
namespace {

// Passes everything on, and notes the frame in which the service sent its reward.
class RewardWitness final : public AdMediationService {
 public:
  // Keeps only a reference, so the wrapped service has to outlive the witness; the fixture ensures
  // that by declaring `service` first.
  explicit RewardWitness(AdMediationService& inner) : inner_(inner) {}
  std::atomic<long> frame = 0;
  // -1 means no reward has been sent yet. These fields are atomic because the handler may write
  // them on the service's thread while the test's thread reads them and sets `frame`.
  std::atomic<long> rewardSentInFrame = -1;
  std::atomic<bool> rewardSentOffTheMainLoop = false;
  std::thread::id main = std::this_thread::get_id();

  void SetSdkKey(std::string_view key) override { inner_.SetSdkKey(key); }
  void Initialize(std::function<void()> done) override { inner_.Initialize(std::move(done)); }
  void SetNotices(AdFormat format, AdNoticeHandler handler) override {
    // An empty handler is passed on empty. Wrapped in the lambda it would look like a real one,
    // and calling it would throw `std::bad_function_call`.
    if (!handler) return inner_.SetNotices(format, {});
    inner_.SetNotices(format, [this, handler](AdNotice notice, const AdInfo& ad) {
      if (notice == AdNotice::RewardReceived) {
        // Noted before the handler runs, so the record is in place before the manager can act on
        // the reward.
        rewardSentInFrame = frame.load();
        rewardSentOffTheMainLoop = std::this_thread::get_id() != main;
      }
      handler(notice, ad);
    });
  }
  void Load(AdFormat format, std::string_view id) override { inner_.Load(format, id); }
  bool IsReady(AdFormat format, std::string_view id) override { return inner_.IsReady(format, id); }
  void Show(AdFormat format, std::string_view id) override { inner_.Show(format, id); }

 private:
  AdMediationService& inner_;
};

struct Watcher final : Component {
  using Component::Component;
  std::vector<long> rewardFrames;
  std::vector<std::thread::id> rewardThreads;
};

class AdsOnTheSimulatedService : public TrackingFixture {
 protected:
  // Takes chance out of the rewarded path, so that one ad shown must lead to one reward.
  static AdMediationSettings Settings() {
    AdMediationSettings settings = AdMediationSettings::Defaults();
    settings.rewarded.fillPercent = 100;
    settings.rewarded.displayFailPercent = 0;
    settings.rewarded.watchToRewardPercent = 100;
    return settings;
  }
  // A frame as the application runs it: what the service sent comes first.
  void Frame() {
    // The service gets the new time last. What it sends during frame 10 is noted as 10 and can be
    // taken from the queue at the earliest in the next call, which is frame 11.
    witness.frame = world.time().frameCount + 1;
    queue.RunPending();
    world.Frame(kFrame);
    service.AdvanceTo(world.time().unscaledTime);
  }

  // Order matters: `world` is destroyed first, while the witness and the service handed to its
  // manager still exist.
  SimulatedAdMediation service{Settings(), SimulatedAdMediation::Clock::Stepped};
  RewardWitness witness{service};
  World world;
};

TEST_F(AdsOnTheSimulatedService, TheRewardRunsOnTheMainLoopOnTheFrameAfterItsNoticeOnce) {
  Launch();
  AdsServices services;
  services.mediation = &witness;
  services.mainLoop = &queue;
  VAdsManager& ads = VAdsManager::Create(world, services);
  // Set before the check completes, because the check's answer is what starts the ads.
  onInitAds = [&ads] { ads.InitAds(); };
  CompleteCheck();
  for (int i = 0; i < 600 && !ads.isRvReady(); ++i) Frame();
  ASSERT_TRUE(ads.isRvReady());

  Watcher& watcher = world.CreateObject("Popup").AddComponent<Watcher>();
  ads.ShowRewardAds(AdCallback(watcher,
                               [&] {
                                 watcher.rewardFrames.push_back(world.time().frameCount);
                                 watcher.rewardThreads.push_back(std::this_thread::get_id());
                               }),
                    "gift");
  // All 2400 frames are run with no early stop, so a reward delivered a second time would still be
  // caught.
  for (int i = 0; i < 60 * 40; ++i) Frame();

  ASSERT_GE(witness.rewardSentInFrame.load(), 0);
  EXPECT_TRUE(witness.rewardSentOffTheMainLoop);
  // Comparing the whole list checks the count as well as the frame: a notice sent in frame 700
  // must give exactly {701}.
  EXPECT_EQ(watcher.rewardFrames, std::vector<long>{witness.rewardSentInFrame + 1});
  EXPECT_EQ(watcher.rewardThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(DataFunctions::Plain().GetInt(VTrackingManager::PP_RvWatchedTotal, 0), 1);
  EXPECT_EQ(analytics.Named("ad_complete").size(), 1u);
}

}  // namespace
}  // namespace kf::test
