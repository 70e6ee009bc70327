// Oranges and bananas: pickable after a second, by the player's fighter only,
// within their ranges; what picking one gives.
#include <gtest/gtest.h>

#include "ArenaStreet.h"
#include "arena/Banana.h"
#include "arena/Orange.h"
#include "level/LevelDesignScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace kf::test {
namespace {

class PickupTest : public ArenaStreet {
 protected:
  // A pickup held still at a place, so that its distance is exact.
  template <typename T>
  T& StillPickup(std::string_view resource, vec3 position) {
    T& pickup = Make<T>(resource, position);
    pickup.template GetComponent<Rigidbody>()->SetKinematic(true);
    return pickup;
  }
};

TEST_F(PickupTest, TheDefaultRangesAreOnePointTwoAndOnePointFive) {
  CharacterControl& player = SpawnPlayer({0, 0, 10});
  BodyOf(player).SetKinematic(true);
  struct Case {
    std::string_view resource;
    float distance;
    bool picked;
  };
  for (const Case& c : {Case{"Banana", 1.15f, true}, Case{"Banana", 1.25f, false},
                        Case{"Orange", 1.45f, true}, Case{"Orange", 1.55f, false}}) {
    const vec3 place{0, 0, 10 + c.distance};
    Pickup& pickup = c.resource == "Banana"
                         ? static_cast<Pickup&>(StillPickup<Banana>(c.resource, place))
                         : StillPickup<Orange>(c.resource, place);
    pickup.SetPickable();
    Frames(1);
    EXPECT_EQ(!pickup.gameObject().activeSelf(), c.picked) << c.resource << " at " << c.distance;
    pickup.gameObject().SetActive(false);
  }
}

// Whatever lies in the street is held inside its depth band; in a special
// boss level also inside its length, a banana and a lying weapon one unit in
// from either end, an orange right at the end.
TEST_F(PickupTest, WhatLiesInTheStreetIsHeldInsideItsBandAndABossStreetsEnds) {
  LevelDesignScript& layout = world.CreateObject("Layout").AddComponent<LevelDesignScript>();
  level->_levelDesignScript = &layout;
  struct Case {
    std::string_view resource;
    float inset;  // from the ends of a special boss level's street
  };
  const Case cases[] = {{"Banana", 1}, {"Orange", 0}, {"items/3Crowbar", 1}};
  for (const bool bossStreet : {false, true})
    for (const Case& c : cases)
      for (const float beyond : {-2.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message()
                     << c.resource << (bossStreet ? " in a boss street" : "")
                     << (beyond < 0 ? ", beyond the left end" : ", beyond the right end"));
        layout._specialBossScene = bossStreet;
        const float end = beyond < 0 ? level->_left : level->_right;
        GameObject* object =
            Instantiate(world, c.resource, {4.5f * beyond, 0.2f, end + beyond}, quat(1, 0, 0, 0));
        ASSERT_NE(object, nullptr);
        object->GetComponent<Rigidbody>()->SetKinematic(true);
        Frames(2);
        const vec3 at = object->transform().position();
        // Its whole box inside, flush with the edge.
        const float halfDepth = object->GetComponent<BoxCollider>()->bounds().size().x / 2;
        EXPECT_NEAR(at.x, beyond < 0 ? level->_up + halfDepth : level->_down - halfDepth, 1e-4f);
        const float inside = beyond < 0 ? end + c.inset : end - c.inset;
        EXPECT_FLOAT_EQ(at.z, bossStreet ? inside : end + beyond);
        world.Destroy(*object);
        Frames(1);
      }
}

TEST_F(PickupTest, NothingIsPickedInItsFirstSecond) {
  CharacterControl& player = SpawnPlayer({0, 0, 0});
  BodyOf(player).SetKinematic(true);
  Orange& orange = Make<Orange>("Orange", {0, -5, 0});
  orange.gameObject().SetActive(false);
  orange._orangeCount = 3;
  orange.Spawn({0, 0.2f, 0.3f});
  Simulate(0.9f);
  EXPECT_TRUE(orange.gameObject().activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !orange.gameObject().activeSelf(); }, 0.3f));
  EXPECT_EQ(level->_collectedOranges, 3);
  EXPECT_EQ(level->_totalOranges, 3);
}

TEST_F(PickupTest, EnemiesNeverPickPickups) {
  CharacterControl& enemy = SpawnEnemy({0, 0, 0});
  BodyOf(enemy).SetKinematic(true);
  Banana& banana = StillPickup<Banana>("Banana", {0, 0, 0.2f});
  banana.SetPickable();
  Simulate(0.5f);
  EXPECT_TRUE(banana.gameObject().activeSelf());
}

TEST_F(PickupTest, ABananaAtFullHealthIsConsumedAndPlaysPick) {
  CharacterControl& player = SpawnPlayer({0, 0, 0});
  BodyOf(player).SetKinematic(true);
  const float full = player._currentHealth;
  ASSERT_EQ(full, player._maximumHealth);
  Banana& banana = StillPickup<Banana>("Banana", {0, 0, 0.5f});
  ASSERT_EQ(level->_bananaTransform.size(), 1u);
  banana.SetPickable();
  Frames(1);
  EXPECT_FALSE(banana.gameObject().activeSelf());
  EXPECT_TRUE(Playing("Pick"));
  EXPECT_EQ(player._currentHealth, full);
  EXPECT_TRUE(level->_bananaTransform.empty());
  ASSERT_TRUE(banana._pickUpEffect);
  EXPECT_TRUE(banana._pickUpEffect->activeSelf());
  EXPECT_EQ(banana._pickUpEffect->transform().parent(),
            nullptr);  // it plays on after the banana is gone
}

TEST_F(PickupTest, ABananaHealsItsPercentOfMaximumHealthNeverAbove) {
  CharacterControl& player = SpawnPlayer({0, 0, 0});
  const float maximum = player._maximumHealth;
  player._currentHealth = maximum * 0.5f;
  Banana& banana = StillPickup<Banana>("Banana", {0, 0, 0});
  level->PickBanana(25, banana.transform());
  EXPECT_FLOAT_EQ(player._currentHealth, maximum * 0.75f);
  level->PickBanana(50, banana.transform());
  EXPECT_FLOAT_EQ(player._currentHealth, maximum);
}

}  // namespace
}  // namespace kf::test
