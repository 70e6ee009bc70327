// The ad service's notices on their way to the main loop keep their order and
// their texts, also when the main loop falls behind and the ring goes round
// or has to grow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/AdNoticeRing.h"

namespace kf {
namespace {

AdInfo AdNumbered(int i) {
  // Every fifth one has texts longer than the room the ring keeps for them.
  const std::size_t length = i % 5 == 0 ? AdNoticeRing::kTextRoom + 10 : 16;
  return {std::string(length, static_cast<char>('a' + i % 26)), "Network " + std::to_string(i),
          0.001 * i};
}

TEST(AdNoticeRing, NoticesComeOutInTheOrderTheyWentInWithTheirAds) {
  struct Case {
    const char* what;
    int waitingBeforeTheFirstTake;  // how far the main loop is behind
    int pushedInAll;
  };
  const int room = static_cast<int>(AdNoticeRing::kRoom);
  for (const Case c : {Case{"one at a time", 1, 3}, Case{"round the ring", room / 2, room * 3},
                       Case{"more than its room at once", room + 7, room * 2},
                       Case{"growing while gone round", room - 3, room * 4}}) {
    AdNoticeRing ring;
    const AdFormat formats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};
    const AdNotice notices[] = {AdNotice::Loaded, AdNotice::LoadFailed, AdNotice::Hidden};
    int pushed = 0;
    int taken = 0;
    const auto take = [&] {
      AdFormat format{};
      AdNotice notice{};
      AdInfo ad;
      ASSERT_TRUE(ring.Pop(format, notice, ad)) << c.what << " " << taken;
      const AdInfo expected = AdNumbered(taken);
      EXPECT_EQ(format, formats[taken % 3]) << c.what << " " << taken;
      EXPECT_EQ(notice, notices[taken % 3]) << c.what << " " << taken;
      EXPECT_EQ(ad.adUnitId, expected.adUnitId) << c.what << " " << taken;
      EXPECT_EQ(ad.networkName, expected.networkName) << c.what << " " << taken;
      EXPECT_EQ(ad.revenue, expected.revenue) << c.what << " " << taken;
      ++taken;
    };
    while (pushed < c.pushedInAll) {
      ring.Push(formats[pushed % 3], notices[pushed % 3], AdNumbered(pushed));
      ++pushed;
      // Behind by a steady count, and now and then two taken at once.
      if (pushed >= c.waitingBeforeTheFirstTake) take();
      if (pushed % 7 == 0 && taken < pushed) take();
    }
    while (taken < pushed) take();
    AdFormat format{};
    AdNotice notice{};
    AdInfo ad;
    EXPECT_FALSE(ring.Pop(format, notice, ad)) << c.what;
  }
}

}  // namespace
}  // namespace kf
