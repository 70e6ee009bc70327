#pragma once
// Where widgets lie on the screen. Rectangles are placed by their anchors in
// the rectangle above them; one with no rectangle above it spans the screen.
// Positions are in screen pixels from the bottom-left corner.
#include "platform/core/Math.h"

namespace kf {

class Canvas;
class RectTransform;
class World;

struct ScreenRect {
  vec2 min{0.0f};
  vec2 size{0.0f};
};

// The rectangle `rect` spans on a screen of `screenSize`, and where its pivot lies.
ScreenRect PlaceOnScreen(const RectTransform& rect, vec2 screenSize, vec2& pivotPoint);

// The screen the canvas is drawn on: its camera's, else the scene's main
// camera's, else the reference screen of 1920 × 1080.
vec2 ScreenSizeOf(const Canvas* canvas, const World& world);

// The rectangle's pivot on the screen.
vec2 ScreenPointOf(const RectTransform& rect, vec2 screenSize);

// Moves `rect` so that its pivot lies at `localPoint`, taken from the pivot of
// the rectangle above it (that rectangle's own coordinates). False when there
// is no rectangle above it.
bool SetLocalPosition(RectTransform& rect, vec2 localPoint, vec2 screenSize);

}  // namespace kf
