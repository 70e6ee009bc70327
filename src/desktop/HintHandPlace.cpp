#include "desktop/HintHandPlace.h"

#include <algorithm>

namespace kf {
namespace {

// The fingertip of the hand's picture, below the top of its rectangle, as a
// share of its height.
constexpr float kTipBelowTop = 0.06f;
// Room between the fingertip and the letters above it.
constexpr float kGap = 6;
// The fingertip stays at least this far inside the button's lower edge.
constexpr float kTouch = 10;

}  // namespace

CanvasRect HandClearOfCaption(const CanvasRect& hand, const CanvasRect& button,
                              const CanvasRect& letters) {
  if (letters.size.x <= 0 || letters.size.y <= 0) return hand;
  const float tipBelowTop = kTipBelowTop * hand.size.y;
  const float tip = hand.min.y + hand.size.y - tipBelowTop;
  const float underLetters = letters.min.y - kGap;
  const float onButton = button.min.y + kTouch;
  // Only ever down: a hand already clear of the letters stays where it is.
  const float wanted = std::min(tip, std::max(underLetters, onButton));
  return {{hand.min.x, hand.min.y + wanted - tip}, hand.size};
}

}  // namespace kf
