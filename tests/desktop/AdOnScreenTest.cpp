// The card of an ad on screen: what it says for each kind of ad and how it
// counts down, from the game's request to show the ad until the service
// closes it, with every notice still reaching the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/AdOnScreen.h"
#include "support/FakeAdMediation.h"

namespace kf::test {
namespace {

// The fake service stands in for the ad network and `now` for the clock, so a test moves time by
// adding to `now` and closes an ad with Notify. Members are built in the order they are declared:
// `service` and `now` must stay above `card`, which is constructed from the service.
class AdCard : public testing::Test {
 protected:
  static AdMediationSettings ShowTimes() {
    AdMediationSettings settings;
    settings.interstitial.showSeconds = 5;
    settings.rewarded.showSeconds = 30;
    settings.appOpen.showSeconds = 4;
    return settings;
  }
  AdCard() {
    // The three formats share one list, so `heard` shows the order of the notices but not which
    // format each came from.
    for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
      card.SetNotices(format, [this](AdNotice notice, const AdInfo&) { heard.push_back(notice); });
  }
  std::string Text() { return std::string(card.CardText()); }

  FakeAdMediation service;
  double now = 100;
  AdOnScreen card{service, ShowTimes(), [this] { return now; }};
  std::vector<AdNotice> heard;
};

TEST_F(AdCard, NamesTheKindOfAdAndTheSecondsItStillShows) {
  struct Case {
    AdFormat format;
    std::string_view kind;
    std::string_view fullTime;
  };
  for (const Case& c : {Case{AdFormat::Interstitial, "ADVERTISEMENT", "5 s left"},
                        Case{AdFormat::Rewarded, "REWARDED VIDEO", "30 s left"},
                        Case{AdFormat::AppOpen, "WELCOME BACK", "4 s left"}}) {
    SCOPED_TRACE(std::string(c.kind));
    // No text at the start of each pass also proves that the Hidden of the pass before cleared its
    // card.
    EXPECT_EQ(Text(), "");
    card.Show(c.format, "unit");
    EXPECT_TRUE(card.Showing());
    EXPECT_NE(Text().find(c.kind), std::string::npos) << Text();
    EXPECT_NE(Text().find(c.fullTime), std::string::npos) << Text();
    service.Notify(c.format, AdNotice::Hidden);
    EXPECT_FALSE(card.Showing());
    EXPECT_EQ(Text(), "");
  }
  // The loop shows each format once, so a count of 1 means the card passed the request on and did
  // not swallow or repeat it.
  EXPECT_EQ(service.Count("show", AdFormat::Rewarded), 1) << "the service shows the ad itself";
}

TEST_F(AdCard, CountsDownOnItsClockAndStaysAtNoughtUntilTheServiceClosesIt) {
  card.Show(AdFormat::Rewarded, "unit");
  now += 2.5;
  // 30 - 2.5 leaves 27.5 seconds, and a part second counts as a whole one: 28.
  EXPECT_NE(Text().find("28 s left"), std::string::npos) << Text();
  now += 27.4;
  // 29.9 seconds have gone; the last 0.1 still reads as 1.
  EXPECT_NE(Text().find("1 s left"), std::string::npos) << Text();
  now += 5;
  // The clock is now 4.9 seconds past the end: the count stops at 0 and time alone does not take
  // the card down.
  EXPECT_NE(Text().find("0 s left"), std::string::npos) << Text();
  service.Notify(AdFormat::Rewarded, AdNotice::RewardReceived);
  EXPECT_TRUE(card.Showing()) << "the reward comes just before the close";
  service.Notify(AdFormat::Rewarded, AdNotice::Hidden);
  EXPECT_FALSE(card.Showing());
  EXPECT_EQ(heard, (std::vector<AdNotice>{AdNotice::RewardReceived, AdNotice::Hidden}));
}

TEST_F(AdCard, AnAdThatCannotBeShownTakesNoCardAndOtherKindsLeaveItUp) {
  card.Show(AdFormat::Interstitial, "unit");
  // A Hidden for another format must leave the interstitial's card up, yet it is still heard.
  service.Notify(AdFormat::Rewarded, AdNotice::Hidden);
  service.Notify(AdFormat::Interstitial, AdNotice::Loaded);
  EXPECT_TRUE(card.Showing());
  service.Notify(AdFormat::Interstitial, AdNotice::DisplayFailed);
  EXPECT_FALSE(card.Showing());
  EXPECT_EQ(heard,
            (std::vector<AdNotice>{AdNotice::Hidden, AdNotice::Loaded, AdNotice::DisplayFailed}));
}

TEST_F(AdCard, AListenerThatGoesAwayStopsTheNotices) {
  // An empty listener takes the place of the one the fixture set for this format.
  card.SetNotices(AdFormat::Rewarded, {});
  service.Notify(AdFormat::Rewarded, AdNotice::Loaded);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace kf::test
