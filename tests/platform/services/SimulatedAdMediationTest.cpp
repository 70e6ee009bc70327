/*
 * Drives SimulatedAdMediation through loads and shows and compares the notices it sends with the
 * expected ones, in order. Most tests use the stepped clock, where time moves only when
 * Listener::RunTo advances it, so long ads cost no real waiting; one test uses the machine's
 * clock. Listener gathers notices on the service's thread and the test reads them on its own, with
 * a mutex between the two. Certain takes chance out of the settings, while History leaves it in
 * and pins it with a seed. The last tests read the settings file, both correct and faulty.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {
namespace {

using namespace std::chrono_literals;

// What the service sent, in order, with its thread and the first step of the
// clock by whose end it had come (a notice sent at once may come while the
// test runs on, but always before that step is over).
struct Heard {
  std::string what;
  std::string network;
  bool onServiceThread;
  double at = -1;
};

// Call Listen for a format before loading it, or its notices go unrecorded. The handler keeps a
// pointer to this object, so the listener has to live as long as notices can come.
class Listener {
 public:
  explicit Listener(SimulatedAdMediation& service) : service_(service) {}

  void Listen(AdFormat format) {
    service_.SetNotices(format, [this, format](AdNotice notice, const AdInfo& ad) {
      const std::lock_guard lock(mutex_);
      // Gives texts such as "rewarded loaded". The time keeps its default of -1, which marks the
      // entry as not yet stamped by RunTo.
      heard_.push_back({std::string(AdFormatName(format)) + " " + std::string(AdNoticeName(notice)),
                        ad.networkName, std::this_thread::get_id() != main_});
    });
  }
  // Steps the service's clock to `seconds` in frames of a sixtieth.
  void RunTo(double seconds) {
    // Stops at the first frame at or after the target, so the clock can pass it by up to a
    // sixtieth: RunTo(1.01) ends at frame 61, about 1.0167 s. A target already reached does
    // nothing.
    while (clock_ < seconds) {
      clock_ += 1.0 / 60;
      service_.AdvanceTo(clock_);
      // Locked only once AdvanceTo is back, because the handler needs the same mutex on the
      // service's thread to record what the step sends.
      const std::lock_guard lock(mutex_);
      for (Heard& heard : heard_)
        if (heard.at < 0) heard.at = clock_;
    }
  }
  std::vector<Heard> Everything() {
    // Returns a copy made under the lock, so callers can walk it while further notices arrive.
    const std::lock_guard lock(mutex_);
    return heard_;
  }
  std::vector<std::string> What() {
    std::vector<std::string> names;
    for (const Heard& heard : Everything()) names.push_back(heard.what);
    return names;
  }

 private:
  SimulatedAdMediation& service_;
  std::thread::id main_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::vector<Heard> heard_;
  double clock_ = 0;  // the test's thread only
};

// Every load fills, every display succeeds, nobody clicks and everybody watches to the reward.
// What is left is timing: one second to load and ten on screen. The choice of network stays at its
// defaults, so a test that cares about it sets it itself.
AdMediationSettings Certain() {
  AdMediationSettings settings = AdMediationSettings::Defaults();
  for (AdFormatSettings* format : {&settings.interstitial, &settings.rewarded, &settings.appOpen}) {
    format->fillPercent = 100;
    format->displayFailPercent = 0;
    format->clickPercent = 0;
    format->watchToRewardPercent = 100;
    format->loadSeconds = 1;
    format->showSeconds = 10;
  }
  return settings;
}

TEST(SimulatedAdMediation, NoticesComeFromItsOwnThreadWhenTheirSecondsHavePassed) {
  SimulatedAdMediation service(Certain(), SimulatedAdMediation::Clock::Stepped);
  Listener listener(service);
  listener.Listen(AdFormat::Rewarded);
  bool initializedOnServiceThread = false;
  const std::thread::id main = std::this_thread::get_id();
  service.Initialize([&] { initializedOnServiceThread = std::this_thread::get_id() != main; });
  service.Load(AdFormat::Rewarded, "unit");
  EXPECT_FALSE(service.IsReady(AdFormat::Rewarded, "unit"));
  // Ends just short of the one second a load takes, even if rounding adds a frame, so nothing may
  // have been heard yet.
  listener.RunTo(0.95);
  EXPECT_TRUE(listener.What().empty());
  listener.RunTo(1.01);
  EXPECT_TRUE(service.IsReady(AdFormat::Rewarded, "unit"));
  EXPECT_TRUE(initializedOnServiceThread);
  service.Show(AdFormat::Rewarded, "unit");
  // Showing uses up the loaded ad; another show would need a new load.
  EXPECT_FALSE(service.IsReady(AdFormat::Rewarded, "unit"));
  listener.RunTo(12);
  EXPECT_EQ(listener.What(),
            (std::vector<std::string>{"rewarded loaded", "rewarded displayed", "rewarded revenue",
                                      "rewarded reward", "rewarded hidden"}));
  for (const Heard& heard : listener.Everything()) EXPECT_TRUE(heard.onServiceThread) << heard.what;
  // The show really starts at frame 61, about 1.0167 s, so the close is expected near 11.0167 s.
  // The tolerance of 0.02 leaves room for that one frame.
  EXPECT_NEAR(listener.Everything().back().at, 11, 0.02);  // shown at 1 s, ten seconds on screen
}

TEST(SimulatedAdMediation, OnTheMachinesClockNoticesComeByThemselves) {
  TempDataDirectory data;
  WriteFile(data.Get().AdsSettingsFile(), R"({"init_seconds": 0.05,
      "interstitial": {"load_seconds": 0.1, "fill_percent": 100}})");
  const auto service = SimulatedAdMediation::Open(data.Get());
  std::atomic<bool> initialized = false;
  std::atomic<int> loaded = 0;
  service->SetNotices(AdFormat::Interstitial, [&](AdNotice notice, const AdInfo&) {
    if (notice == AdNotice::Loaded) ++loaded;
  });
  // Taken before the load is asked for, so the time measured at the end cannot come out shorter
  // than the load's own 0.1 s.
  const auto asked = std::chrono::steady_clock::now();
  service->Initialize([&] { initialized = true; });
  service->Load(AdFormat::Interstitial, "unit");
  // The ten seconds only bound a failing run; normally the loop ends as soon as both notices are
  // in.
  while ((!initialized || loaded == 0) && std::chrono::steady_clock::now() - asked < 10s)
    std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(initialized);
  EXPECT_EQ(loaded, 1);
  EXPECT_GE(std::chrono::steady_clock::now() - asked, 100ms);
  EXPECT_TRUE(service->IsReady(AdFormat::Interstitial, "unit"));
}

// Each case changes one thing in the rewarded settings of Certain and lists the whole series of
// notices that follows. With no fill, the later show still gets an answer, a failed display. A
// viewer who closes early leaves after three of the ten seconds, with revenue counted but no
// reward.
TEST(SimulatedAdMediation, TheSettingsDecideFillsNetworksFailuresAndEarlyCloses) {
  const struct {
    const char* what;
    void (*set)(AdFormatSettings&);
    std::vector<std::string> heard;
    const char* network;  // of the fill, when it matters
    double onScreen = 0;  // seconds from the show to the close, when it shows
  } cases[] = {
      {"no fill",
       [](AdFormatSettings& s) { s.fillPercent = 0; },
       {"rewarded load failed", "rewarded display failed"},
       ""},
      {"all from AdMob",
       [](AdFormatSettings& s) { s.admobPercent = 100; },
       {"rewarded loaded", "rewarded displayed", "rewarded revenue", "rewarded reward",
        "rewarded hidden"},
       "AdMob",
       10},
      {"none from AdMob",
       [](AdFormatSettings& s) {
         // With AdMob at 0 percent the network comes from the list, and a list of one leaves
         // nothing to chance.
         s.admobPercent = 0;
         s.networks = {"Mintegral"};
       },
       {"rewarded loaded", "rewarded displayed", "rewarded revenue", "rewarded reward",
        "rewarded hidden"},
       "Mintegral",
       10},
      {"every display fails",
       [](AdFormatSettings& s) { s.displayFailPercent = 100; },
       {"rewarded loaded", "rewarded display failed"},
       nullptr},
      {"viewers close early",
       [](AdFormatSettings& s) { s.watchToRewardPercent = 0; },
       {"rewarded loaded", "rewarded displayed", "rewarded revenue", "rewarded hidden"},
       nullptr,
       3},
      {"viewers click",
       [](AdFormatSettings& s) { s.clickPercent = 100; },
       {"rewarded loaded", "rewarded displayed", "rewarded revenue", "rewarded clicked",
        "rewarded reward", "rewarded hidden"},
       nullptr,
       10},
  };
  for (const auto& c : cases) {
    AdMediationSettings settings = Certain();
    c.set(settings.rewarded);
    SimulatedAdMediation service(settings, SimulatedAdMediation::Clock::Stepped);
    Listener listener(service);
    listener.Listen(AdFormat::Rewarded);
    service.Load(AdFormat::Rewarded, "unit");
    // Well past the one-second load, so its outcome is known before the show.
    listener.RunTo(2);
    service.Show(AdFormat::Rewarded, "unit");  // at 2 s
    listener.RunTo(20);
    EXPECT_EQ(listener.What(), c.heard) << c.what;
    // The first notice is the outcome of the load, and its network is empty when nothing filled. A
    // null pointer means the case does not care.
    if (c.network) {
      EXPECT_EQ(listener.Everything().front().network, c.network) << c.what;
    }
    if (c.onScreen > 0) {
      // Both the show and the close fall on frame ends, so the difference may be off by a frame or
      // so; 0.05 s allows three.
      EXPECT_NEAR(listener.Everything().back().at - 2, c.onScreen, 0.05) << c.what;
    }
  }
}

// Plays thirty rounds of two seconds each and returns one text per notice. Round 3, for example,
// loads at 6 s, shows at 7.6 s and ends at 8 s.
std::vector<std::string> History(std::uint64_t seed) {
  AdMediationSettings settings = AdMediationSettings::Defaults();
  settings.seed = seed;
  // At an even chance of a fill the draws shape the history strongly, which is what lets two seeds
  // be told apart.
  settings.interstitial.fillPercent = 50;
  SimulatedAdMediation service(settings, SimulatedAdMediation::Clock::Stepped);
  Listener listener(service);
  listener.Listen(AdFormat::Interstitial);
  std::vector<std::string> history;
  for (int i = 0; i < 30; ++i) {
    service.Load(AdFormat::Interstitial, "unit");
    listener.RunTo(2.0 * i + 1.6);
    service.Show(AdFormat::Interstitial, "unit");
    listener.RunTo(2.0 * i + 2);
  }
  // Network and time go into the text too, so runs with the same notices but other networks or
  // durations do not count as equal.
  for (const Heard& heard : listener.Everything())
    history.push_back(heard.what + " " + heard.network + " " + std::to_string(heard.at));
  return history;
}

TEST(SimulatedAdMediation, TheSameSeedGivesTheSameAdHistory) {
  const std::vector<std::string> first = History(7);
  EXPECT_EQ(History(7), first);
  // Both seeds are fixed, so this comparison gives the same answer on every run and cannot fail
  // now and then by chance.
  EXPECT_NE(History(8), first);
}

class AdsFile : public testing::Test {
 protected:
  void SetUp() override { Log::SetStderrEnabled(false); }
  // Goes through a real file because the error lines are expected to name ads.json.
  AdMediationSettings Read(const std::string& text) {
    WriteFile(data.Get().AdsSettingsFile(), text);
    return AdMediationSettings::Read(data.Get().AdsSettingsFile());
  }
  TempDataDirectory data;
};

TEST_F(AdsFile, SetsWhatItNamesAndKeepsTheDefaultsOfTheRest) {
  // The zeros matter here: a 0 for init_seconds or admob_percent is a value that was set, not a
  // missing one.
  const AdMediationSettings read = Read(R"({"seed": 5, "rewarded": {"fill_percent": 30,
      "networks": ["Pangle"], "admob_percent": 0, "revenue": 0.02, "show_seconds": 15,
      "watch_to_reward_percent": 70, "load_seconds": 3}, "init_seconds": 0})");
  const AdMediationSettings defaults = AdMediationSettings::Defaults();
  EXPECT_EQ(read.seed, 5u);
  EXPECT_EQ(read.initSeconds, 0);
  EXPECT_EQ(read.rewarded.fillPercent, 30);
  EXPECT_EQ(read.rewarded.networks, std::vector<std::string>{"Pangle"});
  EXPECT_EQ(read.rewarded.admobPercent, 0);
  EXPECT_EQ(read.rewarded.revenue, 0.02);
  EXPECT_EQ(read.rewarded.showSeconds, 15);
  EXPECT_EQ(read.rewarded.watchToRewardPercent, 70);
  EXPECT_EQ(read.rewarded.loadSeconds, 3);
  // One default is checked inside a section the file names and one in a section it leaves out.
  EXPECT_EQ(read.rewarded.displayFailPercent, defaults.rewarded.displayFailPercent);
  EXPECT_EQ(read.interstitial.fillPercent, defaults.interstitial.fillPercent);
}

// Each text holds a single fault and must give exactly one error line, which names the setting by
// its path, such as rewarded.fill_percent, and the file. Unknown names are faults as well, so a
// misspelt fil_percent does not pass unnoticed.
TEST_F(AdsFile, NamesEveryWrongSettingAndKeepsItsDefault) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"rewarded": {"fill_percent": 101}})",
       "rewarded.fill_percent is not a whole number from 0 to 100"},
      {R"({"interstitial": {"fil_percent": 10}})", "interstitial.fil_percent is no setting"},
      {R"({"app_open": {"networks": []}})",
       "app_open.networks is not a list of one or more network names"},
      {R"({"rewarded": {"show_seconds": -1}})", "rewarded.show_seconds is not a number of seconds"},
      {R"({"rewarded": 3})", "rewarded is not an object of settings"},
      {R"({"seed": -2})", "seed is not a whole number of 0 or more"},
      {R"({"banner": {}})", "banner is no setting"},
      {R"([1, 2])", "is not a JSON object of settings — the defaults stay"},
  };
  const AdMediationSettings defaults = AdMediationSettings::Defaults();
  for (const auto& c : cases) {
    LogCapture log;
    const AdMediationSettings read = Read(c.text);
    ASSERT_EQ(log.Errors().size(), 1u) << c.text;
    EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("ads.json"), std::string::npos) << log.Errors()[0];
    // These fields are compared after every case, not only the one at fault, so a bad setting may
    // not disturb the others either.
    EXPECT_EQ(read.rewarded.fillPercent, defaults.rewarded.fillPercent);
    EXPECT_EQ(read.appOpen.networks, defaults.appOpen.networks);
    EXPECT_EQ(read.rewarded.showSeconds, defaults.rewarded.showSeconds);
    EXPECT_EQ(read.seed, defaults.seed);
  }
}

}  // namespace
}  // namespace kf
