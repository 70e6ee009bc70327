#pragma once
// Where the hint pointer's caption stands beside the button it points at. The
// hand covers the button and what lies below it, and buttons sit close
// together (the upgrade rows, the fight controls), so a caption at a fixed
// offset lands on a neighbour. It goes above the button when that is clear,
// else beside it on the side towards the middle of the screen, else above it
// reaching to one side, else beside it on the other side; a spot is clear when
// it lies on the screen and overlaps none of the rectangles to keep clear.
// When none is, it stands above the button, moved onto the screen.
#include <span>

#include "platform/core/Math.h"
#include "platform/ui/ScreenPlacement.h"

namespace kf {

// Screen pixels from the bottom-left corner, as ScreenRect.
ScreenRect PlaceHintCaption(const ScreenRect& button, vec2 captionSize, vec2 screenSize,
                            std::span<const ScreenRect> keepClear);

bool Overlap(const ScreenRect& a, const ScreenRect& b);

// Moves `rect` the least way that puts it inside the screen (as far as it fits).
ScreenRect KeptOnScreen(const ScreenRect& rect, vec2 screenSize);

}  // namespace kf
