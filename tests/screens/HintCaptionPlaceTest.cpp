// Where a hint's caption goes beside its button, on a screen of 1920 × 1080:
// above when clear, else beside it towards the middle, else above reaching
// to one side, else beside it towards the edge; when nothing is clear, above
// and moved onto the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/HintCaptionPlace.h"

namespace kf {
namespace {

constexpr vec2 kScreen{1920, 1080};
constexpr vec2 kCaption{200, 60};

TEST(HintCaptionPlace, TakesTheFirstClearSpotInItsOrder) {
  const ScreenRect leftButton{{400, 500}, {160, 60}};    // its caption's middle lies right
  const ScreenRect rightButton{{1500, 300}, {160, 60}};  // and left
  const ScreenRect rowAbove{{400, 580}, {160, 60}};
  struct Case {
    std::string name;
    ScreenRect button;
    std::vector<ScreenRect> keepClear;
    vec2 expectedMin;
  };
  const std::vector<Case> cases = {
      {"above, centred", leftButton, {}, {380, 572}},
      {"the row above taken: to the right, towards the middle", leftButton, {rowAbove}, {572, 500}},
      {"on the right half: to the left", rightButton, {{{1480, 372}, {200, 60}}}, {1288, 300}},
      {"above and beside towards the middle taken: above, reaching towards the middle",
       rightButton,
       {{{1665, 372}, {10, 60}}, {{1288, 300}, {100, 60}}},
       {1460, 372}},
      {"everything else taken: beside it towards the edge",
       leftButton,
       {rowAbove, {{572, 500}, {10, 10}}, {{100, 572}, {900, 10}}},
       {188, 500}},
      {"nothing clear: above, as it is", leftButton, {rowAbove, {{0, 0}, {1920, 560}}}, {380, 572}},
      {"above the top: moved down onto the screen", {{900, 1040}, {160, 40}}, {}, {880, 1020}},
      {"at the left edge, its right side taken: above, reaching right",
       {{0, 500}, {100, 60}},
       {{{120, 500}, {300, 60}}},
       {0, 572}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenRect spot = PlaceHintCaption(c.button, kCaption, kScreen, c.keepClear);
    EXPECT_FLOAT_EQ(spot.min.x, c.expectedMin.x);
    EXPECT_FLOAT_EQ(spot.min.y, c.expectedMin.y);
    EXPECT_EQ(spot.size, kCaption);
  }
}

}  // namespace
}  // namespace kf
