/*
 * Finds a place for a caption near a button, trying five spots in order of preference and taking
 * the first that is fully on screen and clear of the given rectangles. If none passes, the spot
 * centred above is pushed onto the screen. A rectangle is its lowest corner plus a size, and y
 * grows upwards.
 */
#include "screens/HintCaptionPlace.h"

#include <algorithm>
#include <array>

namespace kf {
namespace {

// Room between the caption and the button it names.
constexpr float kGap = 12;

// Touching the screen's edge still counts as inside.
bool Inside(const ScreenRect& rect, vec2 screenSize) {
  return rect.min.x >= 0 && rect.min.y >= 0 && rect.min.x + rect.size.x <= screenSize.x &&
         rect.min.y + rect.size.y <= screenSize.y;
}

}  // namespace

// Rectangles that merely share an edge do not overlap: one ending at x 10 and one starting there
// are clear of each other.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x &&
         a.min.y < b.min.y + b.size.y && b.min.y < a.min.y + a.size.y;
}

ScreenRect KeptOnScreen(const ScreenRect& rect, vec2 screenSize) {
  // A rectangle larger than the screen would give a negative upper limit; raising it to 0 keeps
  // the clamp valid and pins the rectangle to the origin.
  const vec2 room = glm::max(screenSize - rect.size, vec2(0.0f));
  return {glm::clamp(rect.min, vec2(0.0f), room), rect.size};
}

ScreenRect PlaceHintCaption(const ScreenRect& button, vec2 captionSize, vec2 screenSize,
                            std::span<const ScreenRect> keepClear) {
  const vec2 buttonMax = button.min + button.size;
  const float centreX = button.min.x + (button.size.x - captionSize.x) / 2;
  // Used for the side spots, and negative offsets are fine: a caption taller than the button
  // sticks out equally above and below.
  const float centreY = button.min.y + (button.size.y - captionSize.y) / 2;
  const float aboveY = buttonMax.y + kGap;
  // Beside the button, the side towards the middle of the screen comes first:
  // the other side is nearer the screen's edge.
  const bool leftHalf = button.min.x + button.size.x / 2 < screenSize.x / 2;
  const vec2 left(button.min.x - kGap - captionSize.x, centreY);
  const vec2 right(buttonMax.x + kGap, centreY);
  const vec2 aboveReachingLeft(buttonMax.x - captionSize.x, aboveY);
  const vec2 aboveReachingRight(button.min.x, aboveY);
  // On a 1000 wide screen, a button at x 900, 80 wide, with a 200 wide caption: centred above
  // spans 840 to 1040 and is rejected, then the left side starts at 900 - 12 - 200 = 688 and fits
  // across.
  const std::array<vec2, 5> spots = {
      vec2(centreX, aboveY),
      leftHalf ? right : left,
      leftHalf ? aboveReachingRight : aboveReachingLeft,
      leftHalf ? aboveReachingLeft : aboveReachingRight,
      leftHalf ? left : right,
  };
  for (const vec2 spot : spots) {
    const ScreenRect caption{spot, captionSize};
    if (!Inside(caption, screenSize)) continue;
    const bool clear =
        std::none_of(keepClear.begin(), keepClear.end(),
                     [&](const ScreenRect& other) { return Overlap(caption, other); });
    if (clear) return caption;
  }
  // Here staying on screen outranks keeping clear: the result may cover a rectangle of `keepClear`
  // or the button itself.
  return KeptOnScreen({spots.front(), captionSize}, screenSize);
}

}  // namespace kf
