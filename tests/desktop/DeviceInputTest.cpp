#include <gtest/gtest.h>

#include "desktop/DeviceInput.h"

namespace kf {
namespace {

InputFrame Read(DeviceInput& devices) {
  InputFrame frame;
  devices.Sample({}, frame);
  return frame;
}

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
  Read(devices);
  devices.Release(KeyCode::Z);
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
  devices.Release(KeyCode::LeftArrow);
  devices.Release(KeyCode::UpArrow);
  devices.SetStick(leftRight, 0.4f);
  EXPECT_FLOAT_EQ(Read(devices).axes[leftRight], 0.4f);
}

TEST(DeviceInput, LosingFocusLetsEverythingGo) {
  DeviceInput devices;
  devices.Press(KeyCode::V);
  devices.SetStick(AxisIndex(kLeftRightAxis), 1);
  Read(devices);
  devices.ReleaseAll();
  const InputFrame frame = Read(devices);
  EXPECT_TRUE(frame.keys[KeyIndex(KeyCode::V)].released);
  EXPECT_FALSE(frame.keys[KeyIndex(KeyCode::V)].held);
  EXPECT_EQ(frame.axes[AxisIndex(kLeftRightAxis)], 0);
}

}  // namespace
}  // namespace kf
