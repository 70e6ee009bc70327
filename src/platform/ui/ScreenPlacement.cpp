/*
 * Works out a widget's place by first placing the rectangles above it, recursively, up to one
 * without a parent rectangle, which spans the screen. SetLocalPosition solves the same formula for
 * the anchored position, so the two must change together.
 */
#include "platform/ui/ScreenPlacement.h"

#include "platform/scene/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Widgets.h"

namespace kf {
namespace {

constexpr vec2 kReferenceScreen{1920, 1080};

// Looks at the direct parent only: an object without a rectangle ends the chain, and the widget
// below it counts as a root.
RectTransform* ParentRect(const RectTransform& rect) {
  Transform* parent = rect.transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

vec2 PixelsOf(const Camera& camera) {
  return {static_cast<float>(camera.pixelWidth), static_cast<float>(camera.pixelHeight)};
}

}  // namespace

ScreenRect PlaceOnScreen(const RectTransform& rect, vec2 screenSize, vec2& pivotPoint) {
  const RectTransform* parentRect = ParentRect(rect);
  if (!parentRect) {
    // A root's own anchors, offset and size are ignored; only its pivot matters.
    pivotPoint = screenSize * rect.pivot;
    return {vec2(0.0f), screenSize};
  }
  vec2 parentPivot;
  const ScreenRect parent = PlaceOnScreen(*parentRect, screenSize, parentPivot);
  const vec2 anchorLow = parent.min + parent.size * rect.anchorMin;
  const vec2 anchorHigh = parent.min + parent.size * rect.anchorMax;
  // With equal anchors the size is sizeDelta itself; anchors 0 and 1 in a parent 1920 wide with a
  // delta of -100 give 1820.
  const vec2 size = (anchorHigh - anchorLow) + rect.sizeDelta;
  pivotPoint = glm::mix(anchorLow, anchorHigh, rect.pivot) + rect.anchoredPosition;
  return {pivotPoint - size * rect.pivot, size};
}

vec2 ScreenSizeOf(const Canvas* canvas, const World& world) {
  if (canvas)
    if (const Camera* camera = canvas->worldCamera.Get()) return PixelsOf(*camera);
  if (const Camera* main = Camera::Main(world)) return PixelsOf(*main);
  return kReferenceScreen;
}

vec2 ScreenPointOf(const RectTransform& rect, vec2 screenSize) {
  vec2 pivotPoint;
  PlaceOnScreen(rect, screenSize, pivotPoint);
  return pivotPoint;
}

bool SetLocalPosition(RectTransform& rect, vec2 localPoint, vec2 screenSize) {
  const RectTransform* parentRect = ParentRect(rect);
  if (!parentRect) return false;
  vec2 parentPivot;
  const ScreenRect parent = PlaceOnScreen(*parentRect, screenSize, parentPivot);
  // The pivot sits at the anchors' point plus the anchored position.
  const vec2 anchorPoint =
      parent.min + parent.size * glm::mix(rect.anchorMin, rect.anchorMax, rect.pivot);
  // Solves anchorPoint + anchoredPosition = parentPivot + localPoint.
  rect.anchoredPosition = parentPivot + localPoint - anchorPoint;
  return true;
}

}  // namespace kf
