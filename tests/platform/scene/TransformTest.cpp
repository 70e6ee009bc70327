#include <gtest/gtest.h>

#include <cmath>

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
  parent.transform().SetLocalPosition({1, 0, 0});
  parent.transform().SetLocalRotation(YawRotation(90));
  parent.transform().SetLocalScale(vec3(2.0f));
  child.transform().SetLocalPosition({0, 0, 1});
  // Yaw 90 turns +z into +x; scale 2 doubles the offset.
  ExpectNear(child.transform().position(), {3, 0, 0});
  ExpectNear(child.transform().eulerAngles(), {0, 90, 0});

  child.transform().SetPosition({1, 5, 0});
  ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

// Each level turns a quarter and steps one along its own z, so the world places
// follow a square of side 1: levels 1 to 4 stand at the corners, and so on.
// The depths reach well past any fighter's model, hand and weapon.
TEST(Transform, DeepChainsComposeEveryLevel) {
  for (int depth : {3, 4, 31, 32, 33, 40}) {
    World world;
    Transform* last = nullptr;
    for (int level = 0; level <= depth; ++level) {
      GameObject& object = world.CreateObject("level", last);
      object.transform().SetLocalPosition(level == 0 ? vec3(5, 0, 0) : vec3(0, 0, 1));
      object.transform().SetLocalRotation(YawRotation(90));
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
  hand.transform().SetLocalPosition({0, 1, 5});
  GameObject& weapon = world.CreateObject("weapon");
  weapon.transform().SetLocalPosition({0, 1, 6});

  weapon.transform().SetParent(&hand.transform(), true);
  ExpectNear(weapon.transform().position(), {0, 1, 6});
  ExpectNear(weapon.transform().localPosition(), {0, 0, 1});

  weapon.transform().SetParent(nullptr, true);
  weapon.transform().SetParent(&hand.transform(), false);
  ExpectNear(weapon.transform().position(), {0, 2, 11});
}

// An arm on a fighter, a hand on the arm, and a crate beside them. Every world
// place has been read before the change, so a kept placement that missed the
// change would show.
struct Arm {
  World world;
  Transform& fighter = world.CreateObject("fighter").transform();
  Transform& arm = world.CreateObject("arm", &fighter).transform();
  Transform& hand = world.CreateObject("hand", &arm).transform();
  Transform& crate = world.CreateObject("crate").transform();
  Arm() {
    fighter.SetLocalPosition({1, 0, 0});
    arm.SetLocalPosition({0, 1, 0});
    hand.SetLocalPosition({0, 0, 1});
    crate.SetLocalPosition({10, 0, 0});
  }
  void ReadEverything() const {
    for (const Transform* t : {&fighter, &arm, &hand, &crate}) {
      (void)t->position();
      (void)t->rotation();
      (void)t->lossyScale();
    }
  }
};

TEST(Transform, AChangeAboveMovesEveryPlaceBelowAtOnce) {
  struct Case {
    const char* change;
    void (*apply)(Arm&);
    vec3 hand;
    vec3 handScale;
  };
  const Case cases[] = {
      {"nothing", [](Arm&) {}, {1, 1, 1}, vec3(1)},
      {"the fighter walks",
       [](Arm& a) {
         a.fighter.SetLocalPosition({4, 0, 2});
       },
       {4, 1, 3},
       vec3(1)},
      {"the fighter turns",
       [](Arm& a) { a.fighter.SetLocalRotation(YawRotation(90)); },
       {2, 1, 0},
       vec3(1)},
      {"the fighter grows", [](Arm& a) { a.fighter.SetLocalScale(vec3(2)); }, {1, 2, 2}, vec3(2)},
      {"the arm is put somewhere in the world",
       [](Arm& a) {
         a.arm.SetPosition({0, 5, 0});
       },
       {0, 5, 1},
       vec3(1)},
      {"the hand goes to the crate, keeping its local place",
       [](Arm& a) { a.hand.SetParent(&a.crate, false); },
       {10, 0, 1},
       vec3(1)},
      {"the arm goes to the crate, keeping its world place, and the crate moves",
       [](Arm& a) {
         a.arm.SetParent(&a.crate, true);
         a.ReadEverything();
         a.crate.SetLocalPosition({10, 0, 5});
       },
       {1, 1, 6},
       vec3(1)},
      {"the arm goes to the crate and the fighter moves on",
       [](Arm& a) {
         a.arm.SetParent(&a.crate, true);
         a.ReadEverything();
         a.fighter.SetLocalPosition({-7, 0, 0});
       },
       {1, 1, 1},
       vec3(1)},
      {"the hand is let go, keeping its local place",
       [](Arm& a) { a.hand.SetParent(nullptr, false); },
       {0, 0, 1},
       vec3(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Arm a;
    a.ReadEverything();
    c.apply(a);
    ExpectNear(a.hand.position(), c.hand);
    ExpectNear(a.hand.lossyScale(), c.handScale);
    ExpectNear(a.hand.TransformPoint({0, 0, 0}), c.hand);
  }
}

// A value written again leaves the kept world placement alone, but -0 over 0
// is a change: the scale below carries the sign a fresh one would.
TEST(Transform, MinusZeroOverZeroIsAChangeBelow) {
  World world;
  Transform& parent = world.CreateObject("Parent").transform();
  Transform& child = world.CreateObject("Child", &parent).transform();
  child.SetLocalScale({0.0f, 1, 1});
  EXPECT_FALSE(std::signbit(child.lossyScale().x));
  child.SetLocalScale({-0.0f, 1, 1});
  EXPECT_TRUE(std::signbit(child.lossyScale().x));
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
