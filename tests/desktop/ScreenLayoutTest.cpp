/*
 * Checks the two steps that put a widget on screen: ScaleCanvas turns the window's pixels into a
 * canvas size and a scale, and PlaceRect places a RectTransform within its parent's rectangle in
 * canvas units. The y axis points up, so a rectangle's min is its bottom-left corner.
 */
#include <gtest/gtest.h>

#include "desktop/ScreenView.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"

namespace kf {
namespace {

TEST(ScreenLayout, TheCanvasKeepsItsAreaAsTheWindowChangesShape) {
  // In the square window the width asks for a scale of 0.5625 and the height for 1; their
  // geometric mean is 0.75, and 1080 / 0.75 = 1440. 1440 x 1440 has the same area as 1920 x 1080.
  const struct {
    int width, height;
    vec2 canvas;
  } cases[] = {
      {1920, 1080, {1920, 1080}},
      {1280, 720, {1920, 1080}},   // same shape, smaller: scaled down alike
      {1080, 1080, {1440, 1440}},  // square: width and height weigh alike
  };
  for (const auto& c : cases) {
    const CanvasScale scale = ScaleCanvas(c.width, c.height);
    EXPECT_NEAR(scale.size.x, c.canvas.x, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(scale.size.y, c.canvas.y, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(scale.size.x * scale.pixelsPerUnit, float(c.width), 0.5f);
  }
}

TEST(ScreenLayout, AnchorsPivotAndPositionPlaceTheRectangle) {
  World world;
  GameObject& object = world.CreateObject("Bar");
  auto& rect = object.AddComponent<RectTransform>();
  const CanvasRect parent{{0, 0}, {1000, 500}};
  // First case: the anchor is at (0, 500), the offset moves the pivot to (20, 480), and a height
  // of 40 below it puts min at y 440. In the stretched case the size is added to the anchors'
  // span: 1000 - 20 = 980.
  const struct {
    vec2 anchorMin, anchorMax, pivot, position, size;
    vec2 expectMin, expectSize;
  } cases[] = {
      // top-left corner, pivot at its own top-left, 20 in from the edges
      {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 40}, {20, 440}, {300, 40}},
      // centred
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225}, {100, 50}},
      // stretched over the whole width, less 10 each side
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 30}, {10, 5}, {980, 30}},
  };
  for (const auto& c : cases) {
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.size;
    const CanvasRect placed = PlaceRect(rect, parent);
    EXPECT_EQ(placed.min, c.expectMin);
    EXPECT_EQ(placed.size, c.expectSize);
  }
}

TEST(ScreenLayout, AScaledWidgetGrowsAroundItsPivot) {
  World world;
  auto& rect = world.CreateObject("Button").AddComponent<RectTransform>();
  rect.sizeDelta = {100, 100};
  rect.transform().SetLocalScale(vec3(1.5f));
  const CanvasRect placed = PlaceRect(rect, {{0, 0}, {400, 400}});
  // The pivot sits at (200, 200), the parent's middle. 100 * 1.5 = 150, half of which lies on each
  // side: 200 - 75 = 125.
  EXPECT_EQ(placed.min, vec2(125, 125));
  EXPECT_EQ(placed.size, vec2(150, 150));
}

}  // namespace
}  // namespace kf
