// Weapons in the street: the seven templates, creation by index, the throw
// with its point-blank test and hit checks, landing, vanishing and staying
// inside the street.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaStreet.h"
#include "arena/Flicker.h"
#include "arena/StreetWeapons.h"
#include "arena/WeaponNames.h"
#include "arena/Weapons.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"

namespace kf::test {
namespace {

// Drives Weapons through a whole street scene from ArenaStreet: templates become objects, a held
// weapon is thrown, its checks hit or pass over fighters, and it then lies in reach again or
// vanishes. The level's StreetWeapons keeps the lists that follow these steps, and many tests read
// them beside the weapon's own flags. Throws start from HeldWeapon, while list tests call
// TakeOutOfReach and BackInReach themselves.
class WeaponsTest : public ArenaStreet {
 protected:
  // A weapon held at hand height (kinematic, picked) and ready to throw.
  Weapons& HeldWeapon(std::string_view resource, vec3 position) {
    Weapons& weapon = Make<Weapons>(resource, position);
    // A kinematic body is not pulled down by gravity, so the weapon stays at the given height
    // until it is thrown.
    weapon._myRigidBody->SetKinematic(true);
    weapon._picked(true);
    weapon._currentDamage = 1;
    Frames(1);
    return weapon;
  }
  static LayerMask EnemiesAndProps() { return LayerMask::GetMask({"Enemy", "DestroyableObject"}); }
  bool Available(const Weapons& weapon) const { return level->streetWeapons().IsAvailable(weapon); }
  bool Listed(const Weapons& weapon) const { return level->streetWeapons().IsListed(weapon); }
};

TEST_F(WeaponsTest, TheSevenWeaponsLoadWithTheirHandsAndMoves) {
  for (int index = WeaponNames::kFirst; index <= WeaponNames::kLast; ++index) {
    // The weapons stand two units apart along the street, from z = 2 to z = 14, so they do not
    // start inside each other.
    GameObject* object =
        WeaponNames::Create(world, index, {0, 1, 2.0f * static_cast<float>(index)}, "the test");
    ASSERT_NE(object, nullptr) << index;
    const Weapons* weapon = object->GetComponent<Weapons>();
    ASSERT_NE(weapon, nullptr) << index;
    EXPECT_FALSE(weapon->_weaponAttacks.empty()) << index;
    EXPECT_GT(weapon->_throwAttack.CollSize.x, 0) << index;
    EXPECT_GT(weapon->_throwCount, 0) << index;
  }
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  Frames(1);
  // Counted before the three further weapons below are made, which would raise the totals to ten.
  EXPECT_EQ(level->streetWeapons().All().size(), 7u);
  EXPECT_EQ(level->streetWeapons().Available().size(), 7u);
  EXPECT_EQ(Make<Weapons>("items/6Knife", {0, 1, 0})._animationHand, Hand::Right);
  EXPECT_EQ(Make<Weapons>("items/1BaseBallBat", {0, 1, 0})._animationHand, Hand::Both);
  EXPECT_EQ(Make<Weapons>("items/7Gun", {0, 1, 0})._weaponAttacks.front().Attack._animation,
            "GunFire");
}

TEST(WeaponNamesTest, EachWeaponHasItsTemplatePathAndNoOtherIndexHasOne) {
  // kNames is indexed by the weapon number itself, not by its distance from kFirst.
  for (int index = WeaponNames::kFirst; index <= WeaponNames::kLast; ++index)
    EXPECT_EQ(WeaponNames::ResourcePath(index),
              "items/" + std::string(WeaponNames::kNames[static_cast<std::size_t>(index)]));
  // A literal path ties the number to the weapon; the loop alone compares the path with the same
  // table and would accept a reordered one.
  EXPECT_EQ(WeaponNames::ResourcePath(2), "items/2Wrench");
  for (int index : {WeaponNames::kNone, -1, WeaponNames::kLast + 1})
    EXPECT_TRUE(WeaponNames::ResourcePath(index).empty()) << index;
}

TEST_F(WeaponsTest, AWeaponLyingInTheStreetDoesNotHoldUpAFighterAboveIt) {
  for (int index = 1; index <= 7; ++index) {
    SCOPED_TRACE(index);
    const float z = 3.0f * static_cast<float>(index);
    ASSERT_NE(WeaponNames::Create(world, index, vec3(0, 0.1f, z), "test"), nullptr);
    // The weapon gets 30 frames to settle before the fighter drops onto it from 0.3; 60 more let
    // the fighter come to rest.
    Frames(30);
    CharacterControl& fighter = SpawnPlayer({0, 0.3f, z});
    Frames(60);
    EXPECT_NEAR(Position(fighter).y, 0, 0.01f)
        << "it stands on the street, not on the weapon's boxes";
    world.Destroy(fighter.gameObject());
    // Lets the destroyed fighter go before the next one is spawned.
    Frames(1);
  }
}

TEST_F(WeaponsTest, AnIndexOutsideOneToSevenCreatesNothingAndNamesItself) {
  struct Case {
    int index;
    bool error;
  };
  // Index 0 means no weapon and returns null silently; the others are mistakes and add one error
  // each.
  for (const Case& c : {Case{0, false}, Case{-1, true}, Case{8, true}, Case{42, true}}) {
    const std::size_t errorsBefore = log.Errors().size();
    // The content's name may come apart from what it is ("prop " and "Box").
    EXPECT_EQ(c.index % 2 == 0 ? WeaponNames::Create(world, c.index, {0, 1, 0}, "prop Box")
                               : WeaponNames::Create(world, c.index, {0, 1, 0}, "prop ", "Box"),
              nullptr)
        << c.index;
    const std::vector<std::string> errors = log.Errors();
    // Stops the test on a wrong count, so back() below is not called on an empty list.
    ASSERT_EQ(errors.size(), errorsBefore + (c.error ? 1 : 0)) << c.index;
    if (c.error) {
      EXPECT_NE(errors.back().find("weapon index " + std::to_string(c.index) + " in prop Box"),
                std::string::npos)
          << errors.back();
    }
  }
}

TEST_F(WeaponsTest, AThrowAtPointBlankOnlyNudgesAndTheFirstCheckHits) {
  CharacterControl& enemy = SpawnEnemy({0, 0, 1});
  Weapons& weapon = HeldWeapon("items/2Wrench", {0, 1, 0.6f});
  const float health = enemy._currentHealth;
  weapon.Throw(1, EnemiesAndProps());
  // Steps the physics alone instead of running a frame, so the velocity read below is the one the
  // throw gave, before the first hit check has run.
  world.physics().Step(world.time().fixedDeltaTime);
  const vec3 velocity = weapon._myRigidBody->velocity();
  EXPECT_GT(velocity.z, 0);
  EXPECT_LT(velocity.z, 0.1f * weapon._throwForce.x);  // a full throw is forty times faster
  // A nudge gets no lift, so the weapon may fall but not rise.
  EXPECT_LE(velocity.y, 0);
  Frames(1);  // the first check, 0.01 s after the throw
  EXPECT_LT(enemy._currentHealth, health);
  EXPECT_FALSE(weapon._throwedCheck);
}

TEST_F(WeaponsTest, AThrownWeaponHitsTheFirstFighterOnceAndStopsChecking) {
  CharacterControl& first = SpawnEnemy({0, 0, 4});
  CharacterControl& second = SpawnEnemy({0, 0, 5});
  Weapons& weapon = HeldWeapon("items/2Wrench", {0, 1.1f, 0});
  const float firstHealth = first._currentHealth, secondHealth = second._currentHealth;
  weapon.Throw(1, EnemiesAndProps());
  // _throwedCheck turns false at the first hit. The fighter one unit further back must then stay
  // unharmed, both now and after another second of flight and fall.
  ASSERT_TRUE(RunUntil([&] { return !weapon._throwedCheck; }, 2));
  EXPECT_LT(first._currentHealth, firstHealth);
  EXPECT_EQ(second._currentHealth, secondHealth);
  EXPECT_EQ(weapon._hitBefore.size(), 1u);
  Simulate(1);
  EXPECT_EQ(second._currentHealth, secondHealth);
}

TEST_F(WeaponsTest, AWeaponFliesOverFightersWhoCannotReactAndKeepsChecking) {
  CharacterControl& lying = SpawnEnemy({0, 0, 2});
  lying._state = AnimStates::KNOCKDOWN;
  Weapons& weapon = HeldWeapon("items/2Wrench", {0, 1.1f, 0});
  const float health = lying._currentHealth;
  weapon.Throw(1, EnemiesAndProps());
  for (int frame = 0; frame < 20 && weapon._throwed; ++frame) {
    lying._state = AnimStates::KNOCKDOWN;  // kept lying whatever its own rules say
    Frames(1);
    // Asked again because the weapon may have landed during the frame, and a landed weapon no
    // longer checks.
    if (weapon._throwed) {
      EXPECT_TRUE(weapon._throwedCheck) << frame;
    }
  }
  EXPECT_EQ(lying._currentHealth, health);
  // The lying fighter is recorded as met although no health was lost, so _hitBefore is not a list
  // of the harmed.
  EXPECT_TRUE(weapon._hitBefore.size() == 1u);
}

TEST_F(WeaponsTest, ThrowsLeftDecideWhetherALandedWeaponLiesAgainOrVanishes) {
  Weapons& weapon = HeldWeapon("items/1BaseBallBat", {0, 1.1f, 0});
  weapon._throwCount = 3;
  for (int throwNumber = 1; throwNumber <= 3; ++throwNumber) {
    // Landing has put the weapon back among the available ones, so each round restores the held
    // state by hand: out of reach, kinematic, at hand height and picked.
    level->streetWeapons().TakeOutOfReach(weapon);
    weapon._myRigidBody->SetKinematic(true);
    weapon.transform().SetPosition({0, 1.1f, 0});
    weapon.picked = true;
    // An empty mask gives the throw nothing to hit, so it ends by landing.
    weapon.Throw(1, LayerMask{});
    ASSERT_TRUE(RunUntil([&] { return !weapon._throwed; }, 3)) << throwNumber;
    if (throwNumber < 3) {
      EXPECT_FALSE(weapon.picked) << throwNumber;
      EXPECT_TRUE(Available(weapon)) << throwNumber;
    }
  }
  // After the third and last throw the weapon stays marked as picked and leaves both lists, so
  // nobody can take it while it vanishes.
  EXPECT_TRUE(weapon.picked);
  EXPECT_FALSE(Available(weapon));
  EXPECT_FALSE(Listed(weapon));
  // The weapon is still shown 0.4 s after landing and must be gone 0.9 s plus the flicker's
  // Duration after it.
  Simulate(0.4f);
  EXPECT_TRUE(weapon.gameObject().activeSelf());
  Simulate(0.5f + weapon._flickerEffect->Duration);
  EXPECT_FALSE(weapon.gameObject().activeSelf());
}

TEST_F(WeaponsTest, ALandingFasterThanFourIsHeard) {
  Weapons& weapon = Make<Weapons>("items/2Wrench", {0, 1, 0});
  Frames(1);
  const int ground = Layers::NameToLayer("Environment");
  // Contacts are handed over directly, without physics. The silent ones come first, because once
  // "Drop" plays the check could no longer tell them apart. Speed 4 is not enough, 4.01 against a
  // fighter is the wrong layer, and 4.01 against the ground is heard.
  weapon.OnContactBegin(Contact{nullptr, vec3(0, 4, 0), vec3(0.0f), ground});
  EXPECT_FALSE(Playing("Drop"));
  weapon.OnContactBegin(
      Contact{nullptr, vec3(0, 4.01f, 0), vec3(0.0f), Layers::NameToLayer("Enemy")});
  EXPECT_FALSE(Playing("Drop"));
  weapon.OnContactBegin(Contact{nullptr, vec3(0, 4.01f, 0), vec3(0.0f), ground});
  EXPECT_TRUE(Playing("Drop"));
}

TEST_F(WeaponsTest, AThrowThatNeverMeetsTheGroundLandsAfterFiveSeconds) {
  // At z = 200 there is no ground to land on, so the time limit has to end the throw: still flying
  // at 4.9 s, landed at 5.1 s.
  Weapons& weapon = HeldWeapon("items/2Wrench", {0, 30, 200});
  weapon.Throw(1, EnemiesAndProps());
  Simulate(4.9f);
  EXPECT_TRUE(weapon._throwedCheck);
  EXPECT_TRUE(weapon._throwed);
  Simulate(0.2f);
  EXPECT_FALSE(weapon._throwedCheck);
  EXPECT_FALSE(weapon._throwed);
  EXPECT_TRUE(Available(weapon));
}

TEST_F(WeaponsTest, AnInstantHideWeaponVanishesAtItsFirstHit) {
  SpawnEnemy({0, 0, 3});
  Weapons& knife = HeldWeapon("items/6Knife", {0, 1.1f, 0});
  ASSERT_TRUE(knife._instantHide);
  level->streetWeapons().TakeOutOfReach(knife);
  knife.Throw(1, EnemiesAndProps());
  ASSERT_TRUE(RunUntil([&] { return !knife.gameObject().activeSelf(); }, 2));
  // Runs past the five-second limit of a throw, which must not bring a vanished weapon back into
  // reach.
  Simulate(6);
  EXPECT_FALSE(Available(knife));
  EXPECT_FALSE(knife.gameObject().activeSelf());
}

TEST_F(WeaponsTest, ALyingWeaponSnapsBackIntoTheBand) {
  Weapons& weapon = Make<Weapons>("items/3Crowbar", {0, 0.2f, 5});
  Frames(1);
  weapon.transform().SetPosition({4.5f, 0.2f, 5});
  Frames(1);
  const float halfDepth = weapon.GetComponent<BoxCollider>()->bounds().size().x / 2;
  // The band ends at x = 3, and the box's edge is held there, not its centre: a box 0.4 across
  // would come to rest at x = 2.8.
  EXPECT_NEAR(weapon.transform().position().x + halfDepth, 3, 1e-4f) << "its whole box";
  weapon._picked(true);
  weapon.transform().SetPosition({-4.5f, 0.2f, 5});
  Frames(1);
  EXPECT_FLOAT_EQ(weapon.transform().position().x, -4.5f);  // a held weapon goes with its holder
}

// Pushed against the street's walls or beyond its ends, what lies in the
// street comes to rest on the road where the player can walk up to it.
TEST_F(WeaponsTest, WeaponsAndPickupsComeToRestWhereThePlayerCanReachThem) {
  // The street's ends are measured along z, here from -5 to 15; the walls lie at x = -3 and 3.
  level->_left = -5;
  level->_right = 15;
  level->_clampCharacterPositions = true;
  struct Case {
    const char* resource;
    vec3 pushedTo;
  };
  // The cases push past a wall, past an end, or near a wall and past an end at once. Both pickups
  // go through the same checks as the weapons.
  const Case cases[] = {
      {"items/3Crowbar", {3.4f, 0.3f, 5}}, {"items/1BaseBallBat", {-3.4f, 0.3f, 6}},
      {"items/7Gun", {2.9f, 0.3f, -9}},    {"items/6Knife", {0, 0.3f, 19}},
      {"Orange", {3.3f, 0.3f, 8}},         {"Banana", {0, 0.3f, -12}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    GameObject* thing = Instantiate(world, c.resource, {0, 0.3f, 5}, quat(1, 0, 0, 0));
    ASSERT_NE(thing, nullptr);
    thing->SetActive(true);
    Frames(1);
    thing->transform().SetPosition(c.pushedTo);
    Simulate(2);
    const Box box = thing->GetComponent<BoxCollider>()->bounds();
    // Across the street the whole box must fit between the walls; along it, further down, the
    // position alone has to lie between the ends.
    EXPECT_GE(box.min.x, -3 - 1e-3f);
    EXPECT_LE(box.max.x, 3 + 1e-3f);
    EXPECT_NEAR(box.min.y, 0, 0.1f) << "on the road, not on a wall nor under the road";
    const float z = thing->transform().position().z;
    EXPECT_GE(z, level->_left);
    EXPECT_LE(z, level->_right);
    // Put away so that the next thing does not come to rest on it.
    thing->SetActive(false);
  }
}

// What fighters look through for a weapon in reach: the available weapons not
// in a hand, in the order of the available list, whatever took or freed them.
TEST_F(WeaponsTest, TheLyingWeaponsAreTheAvailableOnesNotHeldInTheirOrder) {
  Weapons& bat = Make<Weapons>("items/1BaseBallBat", {0, 1, 0});
  Weapons& wrench = Make<Weapons>("items/2Wrench", {0, 1, 2});
  Weapons& knife = Make<Weapons>("items/6Knife", {0, 1, 4});
  Frames(1);
  StreetWeapons& street = level->streetWeapons();
  const auto lying = [&street] {
    std::vector<const Weapons*> weapons;
    // Lying() may still contain weapons in a hand, so whoever reads it has to skip the picked
    // ones, as done here.
    for (const Handle<Weapons>& listed : street.Lying())
      if (!listed->_picked()) weapons.push_back(listed.Get());
    return weapons;
  };
  using List = std::vector<const Weapons*>;
  EXPECT_EQ(lying(), (List{&bat, &wrench, &knife}));
  // Picking up leaves the weapon's place in the list alone, which is why the wrench is second to
  // the bat before and ahead of the knife again once dropped.
  wrench._picked(true);
  EXPECT_EQ(lying(), (List{&bat, &knife}));
  street.TakeOutOfReach(bat);  // thrown
  EXPECT_EQ(lying(), (List{&knife}));
  wrench.Drop();
  EXPECT_EQ(lying(), (List{&wrench, &knife}));
  // Leaving reach does remove the entry, so a landed weapon joins at the end: the bat, first at
  // the start, is now last.
  street.BackInReach(bat);  // landed
  EXPECT_EQ(lying(), (List{&wrench, &knife, &bat}));
  street.Remove(knife);  // used up
  EXPECT_EQ(lying(), (List{&wrench, &bat}));
}

TEST_F(WeaponsTest, PickedSwitchesTheBoxOffAndDropTurnsItBackOn) {
  Weapons& weapon = Make<Weapons>("items/1BaseBallBat", {0, 1, 0});
  EXPECT_EQ(weapon.GetComponentInChildren<SkinnedMeshRenderer>()->material,
            weapon._shiningMaterial);
  weapon._picked(true);
  // The look is changed by a call of its own here, while Drop below brings the shining material
  // back by itself.
  weapon.DefaultMaterial();
  EXPECT_FALSE(weapon.GFXBox->enabled());
  EXPECT_EQ(weapon.GetComponentInChildren<SkinnedMeshRenderer>()->material,
            weapon._defaultMaterail);
  // Set by hand so that Drop can be seen to clear it; a claim left standing would outlive the
  // pick-up it was made for.
  weapon._enemyWantsToPick = true;
  weapon.Drop();
  EXPECT_TRUE(weapon.GFXBox->enabled());
  EXPECT_FALSE(weapon.picked);
  EXPECT_FALSE(weapon._enemyWantsToPick);
  EXPECT_EQ(weapon.GetComponentInChildren<SkinnedMeshRenderer>()->material,
            weapon._shiningMaterial);
}

}  // namespace
}  // namespace kf::test
