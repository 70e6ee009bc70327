#pragma once
// Where the window draws a hint's hand that points at a button. The game
// stands the hand with its fingertip over the button's middle, where the
// button's caption is ("120", "Next Level"), so the hand hides part of it.
// The window moves the hand straight down until its fingertip is just below
// the caption's letters, and no further than keeps the fingertip on the
// button: the hand still points at the button, and its caption reads.
#include "desktop/ScreenView.h"

namespace kf {

// Canvas units. `hand`: the hand's rectangle as the game placed it, the hand
// pointing up; `button`: the button's; `letters`: its caption's letters, of
// size 0 when it has none (the hand then stays as placed).
CanvasRect HandClearOfCaption(const CanvasRect& hand, const CanvasRect& button,
                              const CanvasRect& letters);

}  // namespace kf
