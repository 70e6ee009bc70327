/*
 * Feeds key presses and stick pushes into DeviceInput and checks the frames sampled from it.
 * Presses and releases gather between samples, and each sample turns them into pressed, held and
 * released flags and axis values. A sample therefore stands for one frame, and how often a test
 * calls Read is part of what it tests.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "desktop/DeviceInput.h"

namespace kf {
namespace {

// Samples one frame into a fresh InputFrame, so nothing carries over except what the devices
// themselves remember. A press is reported as pressed in one sample only, so an extra call would
// use it up.
InputFrame Read(DeviceInput& devices) {
  InputFrame frame;
  devices.Sample({}, frame);
  return frame;
}

// The reference points into the frame passed in. With a temporary, as in
// Punch(Read(devices)).held, it lasts only to the end of that statement.
const KeyState& Punch(const InputFrame& frame) { return frame.keys[KeyIndex(KeyCode::Z)]; }

TEST(DeviceInput, AKeyIsPressedOnceThenHeldUntilReleased) {
  DeviceInput devices;
  devices.Press(KeyCode::Z);
  InputFrame frame = Read(devices);
  EXPECT_TRUE(Punch(frame).pressed);
  EXPECT_TRUE(Punch(frame).held);
  frame = Read(devices);
  EXPECT_FALSE(Punch(frame).pressed);
  EXPECT_TRUE(Punch(frame).held);
  devices.Release(KeyCode::Z);
  frame = Read(devices);
  EXPECT_TRUE(Punch(frame).released);
  EXPECT_FALSE(Punch(frame).held);
}

// A tap quicker than a frame must still punch.
TEST(DeviceInput, APressAndReleaseBetweenFramesReadsAsATap) {
  DeviceInput devices;
  devices.Press(KeyCode::Z);
  devices.Release(KeyCode::Z);
  const InputFrame frame = Read(devices);
  EXPECT_TRUE(Punch(frame).pressed);
  EXPECT_TRUE(Punch(frame).released);
  EXPECT_FALSE(Punch(frame).held);
}

// The keyboard's Z and the gamepad's button both hold punch: letting one go keeps it held.
TEST(DeviceInput, AKeyHeldByTwoDevicesStaysDownUntilBothLetGo) {
  DeviceInput devices;
  devices.Press(KeyCode::Z);
  devices.Press(KeyCode::Z);
  // Uses up the frame of the press, so that the reads below see only what the releases do.
  Read(devices);
  devices.Release(KeyCode::Z);
  // Two presses and one release leave one holder, so the key stays down.
  EXPECT_TRUE(Punch(Read(devices)).held);
  devices.Release(KeyCode::Z);
  EXPECT_TRUE(Punch(Read(devices)).released);
}

TEST(DeviceInput, DirectionKeysAndSticksMoveTheStick) {
  const int upDown = AxisIndex(kUpDownAxis), leftRight = AxisIndex(kLeftRightAxis);
  DeviceInput devices;
  devices.Press(KeyCode::LeftArrow);
  devices.Press(KeyCode::UpArrow);
  InputFrame frame = Read(devices);
  EXPECT_EQ(frame.axes[leftRight], -1);
  EXPECT_EQ(frame.axes[upDown], 1);
  EXPECT_TRUE(frame.keys[KeyIndex(KeyCode::LeftArrow)].pressed);  // the dash gesture reads it
  // The arrows must be let go first, or their full push would be mixed with the stick's 0.4.
  devices.Release(KeyCode::LeftArrow);
  devices.Release(KeyCode::UpArrow);
  devices.SetStick(leftRight, 0.4f);
  EXPECT_FLOAT_EQ(Read(devices).axes[leftRight], 0.4f);
}

// A flick of the stick is a direction press for the gestures, while the
// walk keeps the stick's own push.
TEST(DeviceInput, AStickPastHalfWayPressesItsDirectionOnce) {
  struct Case {
    std::string_view axis;
    float push;
    KeyCode pressed;
  };
  for (const Case& c :
       {Case{kLeftRightAxis, 0.7f, KeyCode::RightArrow},
        Case{kLeftRightAxis, -0.7f, KeyCode::LeftArrow}, Case{kUpDownAxis, 0.7f, KeyCode::UpArrow},
        Case{kUpDownAxis, -0.7f, KeyCode::DownArrow}}) {
    SCOPED_TRACE(int(c.pressed));
    const int key = KeyIndex(c.pressed);
    // Each direction starts with devices at rest. A push of 0.4 is short of half-way and presses
    // nothing, 0.7 presses, 0.84 (0.7 * 1.2) only holds, and 0 releases. The axis keeps the
    // stick's exact value, not a full 1.
    DeviceInput devices;
    devices.SetStick(AxisIndex(c.axis), 0.4f);
    EXPECT_FALSE(Read(devices).keys[key].held);
    devices.SetStick(AxisIndex(c.axis), c.push);
    InputFrame frame = Read(devices);
    EXPECT_TRUE(frame.keys[key].pressed);
    EXPECT_FLOAT_EQ(frame.axes[AxisIndex(c.axis)], c.push);
    devices.SetStick(AxisIndex(c.axis), c.push * 1.2f);
    frame = Read(devices);
    EXPECT_FALSE(frame.keys[key].pressed);
    EXPECT_TRUE(frame.keys[key].held);
    devices.SetStick(AxisIndex(c.axis), 0);
    frame = Read(devices);
    EXPECT_TRUE(frame.keys[key].released);
    EXPECT_EQ(frame.axes[AxisIndex(c.axis)], 0);
  }
}

TEST(DeviceInput, LosingFocusLetsEverythingGo) {
  DeviceInput devices;
  devices.Press(KeyCode::V);
  devices.SetStick(AxisIndex(kLeftRightAxis), 1);
  // The key must have been seen down in one frame before the focus goes, so that the next frame
  // can report it as released and not as a quick tap.
  Read(devices);
  devices.ReleaseAll();
  const InputFrame frame = Read(devices);
  EXPECT_TRUE(frame.keys[KeyIndex(KeyCode::V)].released);
  EXPECT_FALSE(frame.keys[KeyIndex(KeyCode::V)].held);
  EXPECT_EQ(frame.axes[AxisIndex(kLeftRightAxis)], 0);
}

}  // namespace
}  // namespace kf
