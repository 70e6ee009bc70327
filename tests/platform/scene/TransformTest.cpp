#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace kf {
namespace {

void ExpectNear(vec3 actual, vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, ChildWorldPlacementFollowsParentPositionRotationAndScale) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  parent.transform().localPosition = {1, 0, 0};
  parent.transform().localRotation = YawRotation(90);
  parent.transform().localScale = vec3(2.0f);
  child.transform().localPosition = {0, 0, 1};
  // Yaw 90 turns +z into +x; scale 2 doubles the offset.
  ExpectNear(child.transform().position(), {3, 0, 0});
  ExpectNear(child.transform().eulerAngles(), {0, 90, 0});

  child.transform().SetPosition({1, 5, 0});
  ExpectNear(child.transform().localPosition, {0, 2.5f, 0});
}

// Each level turns a quarter and steps one along its own z, so the world places
// follow a square of side 1: levels 1 to 4 stand at the corners, and so on.
// The depths take both the usual walk and the one for very deep chains.
TEST(Transform, DeepChainsComposeEveryLevel) {
  for (int depth : {3, 4, 31, 32, 33, 40}) {
    World world;
    Transform* last = nullptr;
    for (int level = 0; level <= depth; ++level) {
      GameObject& object = world.CreateObject("level", last);
      object.transform().localPosition = level == 0 ? vec3(5, 0, 0) : vec3(0, 0, 1);
      object.transform().localRotation = YawRotation(90);
      last = &object.transform();
    }
    // The corner reached after `depth` steps from (5, 0, 0), the first step along +x.
    const vec3 corners[] = {{5, 0, 0}, {6, 0, 0}, {6, 0, -1}, {5, 0, -1}};
    SCOPED_TRACE(depth);
    ExpectNear(last->position(), corners[depth % 4]);
    ExpectNear(last->TransformPoint({0, 0, 1}), corners[(depth + 1) % 4]);
  }
}

TEST(Transform, ReparentingKeepsOrDropsWorldPlacement) {
  World world;
  GameObject& hand = world.CreateObject("hand");
  hand.transform().localPosition = {0, 1, 5};
  GameObject& weapon = world.CreateObject("weapon");
  weapon.transform().localPosition = {0, 1, 6};

  weapon.transform().SetParent(&hand.transform(), true);
  ExpectNear(weapon.transform().position(), {0, 1, 6});
  ExpectNear(weapon.transform().localPosition, {0, 0, 1});

  weapon.transform().SetParent(nullptr, true);
  weapon.transform().SetParent(&hand.transform(), false);
  ExpectNear(weapon.transform().position(), {0, 2, 11});
}

TEST(Transform, SiblingOrderAndLoopsAreKeptSound) {
  World world;
  GameObject& root = world.CreateObject("root");
  GameObject& a = world.CreateObject("a", &root.transform());
  GameObject& b = world.CreateObject("b", &root.transform());
  GameObject& c = world.CreateObject("c", &root.transform());
  c.transform().SetAsFirstSibling();
  EXPECT_EQ(root.transform().GetChild(0), &c.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
  a.transform().SetAsLastSibling();
  EXPECT_EQ(root.transform().GetChild(2), &a.transform());
  EXPECT_EQ(root.transform().Find("b"), &b.transform());
  EXPECT_EQ(root.transform().GetChild(7), nullptr);

  root.transform().SetParent(&a.transform());  // would make a loop: refused
  EXPECT_EQ(root.transform().parent(), nullptr);
}

TEST(Transform, EulerAnglesRoundTrip) {
  World world;
  GameObject& crate = world.CreateObject("crate");
  crate.transform().SetEulerAngles({45, -20, -15});
  ExpectNear(crate.transform().eulerAngles(), {45, 340, 345});
}

}  // namespace
}  // namespace kf
