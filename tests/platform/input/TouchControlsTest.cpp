/*
 * Feeds finger positions to an on-screen stick and checks its value, its knob and its own place.
 * Positions are relative to the stick's centre; Touch starts a push, Drag moves it and Release
 * clears it. A fixed stick stays where it is, while a floating one first moves to the finger.
 */
#include <gtest/gtest.h>

#include "platform/input/TouchControls.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"

namespace kf {
namespace {

// A stick of range 100 with its knob, as the controls' screen holds one.
struct StickOnScreen {
  World world;
  GameObject& base = world.CreateObject("Stick");
  RectTransform& place = base.AddComponent<RectTransform>();
  GameObject& knobObject = world.CreateObject("Knob", &base.transform());
  RectTransform& knob = knobObject.AddComponent<RectTransform>();
  TouchStick& stick = base.AddComponent<TouchStick>();
  StickOnScreen() {
    stick.range = 100;
    place.anchoredPosition = vec2(200, 200);
  }
};

TEST(TouchStick, APushIsItsShareOfTheRangeAndTheKnobFollowsUpToTheEdge) {
  struct Case {
    vec2 finger;
    vec2 value;
    vec2 knob;
  };
  // {300, 400} is 500 long and is cut to the range of 100, giving the knob {60, 80} and the value
  // {0.6, 0.8}. {6, 6} is about 8.5 long, too small a push to count, though the knob follows it.
  for (const Case& c : {Case{{50, 0}, {0.5f, 0}, {50, 0}}, Case{{0, -80}, {0, -0.8f}, {0, -80}},
                        Case{{300, 400}, {0.6f, 0.8f}, {60, 80}},  // past the edge: held at it
                        Case{{6, 6}, {0, 0}, {6, 6}}}) {           // a thumb resting on it
    SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
    StickOnScreen screen;
    EXPECT_EQ(screen.stick.Touch(c.finger), vec2(0.0f));
    EXPECT_NEAR(screen.stick.value().x, c.value.x, 1e-5f);
    EXPECT_NEAR(screen.stick.value().y, c.value.y, 1e-5f);
    EXPECT_NEAR(screen.knob.anchoredPosition.x, c.knob.x, 1e-4f);
    EXPECT_NEAR(screen.knob.anchoredPosition.y, c.knob.y, 1e-4f);
    screen.stick.Release();
    EXPECT_EQ(screen.stick.value(), vec2(0.0f));
    EXPECT_EQ(screen.knob.anchoredPosition, vec2(0.0f));
    EXPECT_EQ(screen.place.anchoredPosition, vec2(200, 200));  // a fixed stick stays put
  }
}

TEST(TouchStick, AFloatingStickComesUnderTheFingerAndGoesHomeWhenLetGo) {
  StickOnScreen screen;
  screen.stick.floating = true;
  EXPECT_EQ(screen.stick.Touch({150, -40}), vec2(150, -40));
  // Home plus the finger: 200 + 150 and 200 - 40.
  EXPECT_EQ(screen.place.anchoredPosition, vec2(350, 160));
  EXPECT_EQ(screen.stick.value(), vec2(0.0f));  // landing is no push
  // Measured from where the stick now stands, so -70 of 100 reads -0.7.
  screen.stick.Drag({-70, 0});
  EXPECT_NEAR(screen.stick.value().x, -0.7f, 1e-5f);
  screen.stick.Release();
  EXPECT_EQ(screen.place.anchoredPosition, vec2(200, 200));
}

TEST(TouchStick, ADragWithoutATouchPushesNothing) {
  StickOnScreen screen;
  screen.stick.Drag({80, 0});
  EXPECT_EQ(screen.stick.value(), vec2(0.0f));
  EXPECT_EQ(screen.knob.anchoredPosition, vec2(0.0f));
}

}  // namespace
}  // namespace kf
