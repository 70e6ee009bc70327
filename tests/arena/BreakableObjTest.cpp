// Props: what breaking drops, drops and throws that break where they land,
// a thrown prop on a lying fighter and on a second prop, the crate from the sky.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ArenaStreet.h"
#include "arena/Banana.h"
#include "arena/BreakableObj.h"
#include "arena/Orange.h"
#include "arena/SkyCrate.h"
#include "arena/Weapons.h"
#include "level/LevelDesignScript.h"

namespace kf::test {
namespace {

// Props are built with their random drops switched off, and each test turns on just the drop it
// looks at, so the counts of bananas and weapons come from known props.
class BreakableObjTest : public ArenaStreet {
 protected:
  BreakableObj& Prop(vec3 position, std::string_view resource = "props/Box") {
    BreakableObj& prop = Make<BreakableObj>(resource, position);
    prop._spawnBananaChance = 0;
    prop._spawnWeapons.clear();
    return prop;
  }
  // Hidden oranges in the pool, as the level makes them at set-up.
  void FillPool(int count) {
    // The oranges are inactive and below the ground, so one that is active after a break must have
    // been taken from the pool.
    for (int i = 0; i < count; ++i) {
      Orange& orange = Make<Orange>("Orange", {0, -5, 0});
      orange.gameObject().SetActive(false);
      level->_oranges.emplace_back(&orange);
    }
  }
  // A prop carried at hand height by no one, ready to be thrown or dropped.
  BreakableObj& CarriedProp(vec3 position) {
    // This puts the prop in the state of one in a fighter's hands. A test has to call
    // _lifted(false) before Drop or Throw, as all of them here do.
    BreakableObj& prop = Prop(position);
    prop._lifted(true);
    prop.gameObject().SetLayer(Layers::NameToLayer("Item"));
    prop._currentDamage = 2;
    return prop;
  }
  static LayerMask EnemiesAndProps() { return LayerMask::GetMask({"Enemy", "DestroyableObject"}); }
};

TEST_F(BreakableObjTest, ChancesCompareWithADrawFromZeroToNinetyNine) {
  // The list of bananas grows through all three rounds, so each round compares the increase since
  // its own start.
  for (const float chance : {0.0f, 50.0f, 100.0f}) {
    int expected = 0;
    const std::size_t before = level->_bananaTransform.size();
    for (int i = 0; i < 20; ++i) {
      BreakableObj& prop = Prop({0, 0, 2.0f * static_cast<float>(i)});
      prop._spawnBananaChance = chance;
      prop._breakSound.clear();      // the sound player draws its clip from the same generator
      // This is a copy of the generator: drawing from it gives the number the break will draw next
      // and leaves the world's generator where it was. With chance 50, a draw of 49 drops a banana
      // and a draw of 50 doesn't.
      Random draw = world.random();  // the banana draw is the first draw of the break
      if (chance > static_cast<float>(draw.Range(0, 100))) ++expected;
      prop.Breake(1);
    }
    EXPECT_EQ(level->_bananaTransform.size() - before, static_cast<std::size_t>(expected))
        << chance;
    // The ends hold for any seed: 0 is never above the lowest draw, 0, and 100 is always above the
    // highest, 99.
    if (chance == 0) {
      EXPECT_EQ(expected, 0);
    }
    if (chance == 100) {
      EXPECT_EQ(expected, 20);
    }
  }
}

// A chance in percent passes when it is above the draw from [0, 100): a chance
// equal to the draw drops nothing, one more than the draw drops.
TEST_F(BreakableObjTest, ADropNeedsAChanceAboveTheDraw) {
  struct Case {
    const char* drop;
    int drawsBefore;  // the banana is drawn first, the weapon after it
    float BreakableObj::*chance;
    std::function<std::size_t()> dropped;
  };
  const Case cases[] = {
      {"banana", 0, &BreakableObj::_spawnBananaChance,
       [&] { return level->_bananaTransform.size(); }},
      {"weapon", 1, &BreakableObj::_spawnChance,
       [&] { return world.FindObjectsOfType<Weapons>().size(); }},
  };
  float z = 0;
  for (const Case& c : cases)
    for (const int above : {0, 1}) {
      SCOPED_TRACE(std::string(c.drop) +
                   (above ? ", chance one above the draw" : ", chance at the draw"));
      BreakableObj& prop = Prop({0, 0, z += 2});
      prop._spawnWeapons = {2};
      prop._breakSound.clear();  // the sound player draws its clip from the same generator
      Random next = world.random();
      // The banana's draw is made even at chance 0, so for the weapon it has to be taken from the
      // copy and thrown away before the number that counts.
      for (int i = 0; i < c.drawsBefore; ++i) next.Range(0, 100);
      // The chance is set from the predicted draw: if that is 37, a chance of 37 must drop nothing
      // and 38 must drop one item.
      prop.*c.chance = static_cast<float>(next.Range(0, 100) + above);
      const std::size_t before = c.dropped();
      prop.Breake(1);
      Frames(1);
      EXPECT_EQ(c.dropped() - before, static_cast<std::size_t>(above));
    }
}

TEST_F(BreakableObjTest, ThreeOrangesWorthOneEachComeFromThePool) {
  FillPool(5);
  // Any value other than 1 would do here; it shows that breaking sets the worth of each orange and
  // doesn't rely on what the pool held.
  for (const Handle<Orange>& orange : level->_oranges) orange->_orangeCount = 7;
  BreakableObj& prop = Prop({0, 0, 3});
  prop._orangeCount = 3;
  std::vector<Orange*> first;
  // Remembered before the break, because breaking takes these three out of the list and leaves 2
  // of the 5.
  for (int i = 0; i < 3; ++i) first.push_back(level->_oranges[static_cast<std::size_t>(i)].Get());
  prop.Breake(1);
  EXPECT_EQ(level->_oranges.size(), 2u);
  for (Orange* orange : first) {
    EXPECT_TRUE(orange->gameObject().activeSelf());
    EXPECT_EQ(orange->_orangeCount, 1);
    EXPECT_NEAR(orange->transform().position().z, 3, 0.01f);
  }
  EXPECT_FALSE(prop.gameObject().activeSelf());
}

TEST_F(BreakableObjTest, APropWhoseOrangesWereNotPlannedSpawnsWhatThePoolHolds) {
  FillPool(1);
  BreakableObj& crate = Prop({0, 0, 3}, "Crate");
  // The crate plans two oranges while the pool holds one. It must hand out that one and log no
  // error about the other.
  ASSERT_EQ(crate._orangeCount, 2);
  crate.Breake(1);
  EXPECT_TRUE(level->_oranges.empty());
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(BreakableObjTest, APropDropsAWeaponFromItsListOrLogsABadIndex) {
  BreakableObj& good = Prop({0, 0, 3});
  // A single entry leaves nothing to chance: index 2 has to give 2Wrench. Index 9 further down
  // names no weapon, so it adds nothing to the street and the error must mention it.
  good._spawnWeapons = {2};
  good._spawnChance = 100;
  good.Breake(1);
  Frames(1);
  ASSERT_EQ(level->streetWeapons().All().size(), 1u);
  EXPECT_EQ(level->streetWeapons().All().front()->gameObject().name, "2Wrench");

  BreakableObj& bad = Prop({0, 0, 6});
  bad._spawnWeapons = {9};
  bad._spawnChance = 100;
  bad.Breake(1);
  Frames(1);
  EXPECT_EQ(level->streetWeapons().All().size(), 1u);
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_NE(log.Errors().back().find("weapon index 9"), std::string::npos) << log.Errors().back();
}

TEST_F(BreakableObjTest, ADroppedPropBreaksOnLandingWithoutHurtingAnyone) {
  CharacterControl& enemy = SpawnEnemy({0, 0, 1});
  const float health = enemy._currentHealth;
  // The prop starts straight above the enemy, so it passes through the fighter on its way down and
  // would hurt it if a drop counted as an attack.
  BreakableObj& prop = CarriedProp({0, 1.2f, 1});
  prop._lifted(false);
  prop.Drop(1);
  ASSERT_TRUE(RunUntil([&] { return prop.isBroken(); }, 3));
  EXPECT_EQ(enemy._currentHealth, health);
  ASSERT_TRUE(prop._breakeGfx);
  EXPECT_TRUE(prop._breakeGfx->activeSelf());
  EXPECT_NEAR(prop._breakeGfx->transform().position().y, 0, 0.01f);  // the pieces lie on the ground
}

TEST_F(BreakableObjTest, AThrownPropBreaksOnALyingFighterWithoutHarmingIt) {
  CharacterControl& lying = SpawnEnemy({0, 0, 2});
  BreakableObj& prop = CarriedProp({0, 1.1f, 0});
  // The premise of the test: the throw is not a ground attack, so the lying fighter must keep its
  // health although the prop hits it.
  ASSERT_NE(prop._throwAttack._attackType, AttackType::GroundAttack);
  const float health = lying._currentHealth;
  prop._lifted(false);
  prop.Throw(1, EnemiesAndProps());
  // The state is set again before each frame so that the fighter can't get up while the prop
  // flies. The limit of 120 frames ends the loop if the prop never breaks.
  for (int frame = 0; frame < 120 && !prop.isBroken(); ++frame) {
    lying._state = AnimStates::KNOCKDOWN;
    Frames(1);
  }
  ASSERT_TRUE(prop.isBroken());
  EXPECT_EQ(lying._currentHealth, health);
  EXPECT_LT(prop.transform().position().z, 2.5f);  // it broke there, not further on
}

TEST_F(BreakableObjTest, AThrownPropBreaksASecondPropWhoseDropsAppearAtItsOwnPlace) {
  BreakableObj& second = Prop({0, 0, 2});
  second._spawnBananaChance = 100;
  // This prop keeps its banana chance of 0, so the single banana found afterwards can only come
  // from the second one.
  BreakableObj& thrown = CarriedProp({0, 1.1f, 0});
  thrown._lifted(false);
  thrown.Throw(1, EnemiesAndProps());
  ASSERT_TRUE(RunUntil([&] { return second.isBroken(); }, 2));
  EXPECT_TRUE(thrown.isBroken());
  ASSERT_EQ(level->_bananaTransform.size(), 1u);
  const vec3 banana = level->_bananaTransform.front()->transform().position();
  EXPECT_NEAR(banana.z, 2, 0.3f);
}

TEST_F(BreakableObjTest, APropThatLeavesTheStreetBreaksAfterFiveSeconds) {
  // At z 200 the prop is far beyond the street's right end of 40, with nothing to land on, so only
  // the time limit can break it.
  BreakableObj& prop = CarriedProp({0, 30, 200});
  prop._lifted(false);
  prop.Throw(1, EnemiesAndProps());
  // The two steps enclose the limit: still whole after 4.9 seconds, broken by 5.1.
  Simulate(4.9f);
  EXPECT_FALSE(prop.isBroken());
  Simulate(0.2f);
  EXPECT_TRUE(prop.isBroken());
}

TEST_F(BreakableObjTest, TheCrateFromTheSkyFallsOnAFighterHurtsItAndBreaks) {
  // With both ends of the street at 5, the crate has one place to fall, whatever is drawn.
  level->_left = 5;
  level->_right = 5;  // straight above the enemy
  CharacterControl& enemy = SpawnEnemy({0, 0, 5});
  const float health = enemy._currentHealth;
  DropCrate record;
  // A chance of 100 is above every draw, so exactly one banana must be there after the crate
  // breaks.
  record._bananaChance = 100;
  GameObject* crate = SkyCrate::Drop(*level, record, 1);
  ASSERT_NE(crate, nullptr);
  BreakableObj& prop = *crate->GetComponent<BreakableObj>();
  // Checked before any frame runs, while the crate is still at its starting height.
  EXPECT_NEAR(crate->transform().position().y, SkyCrate::kHeight, 0.01f);
  EXPECT_TRUE(prop._throwAttack._poweredAttack);
  EXPECT_FALSE(prop._throwAttack._knockDown);
  ASSERT_TRUE(RunUntil([&] { return prop.isBroken(); }, 3));
  EXPECT_LT(enemy._currentHealth, health);
  EXPECT_EQ(level->_bananaTransform.size(), 1u);
}

}  // namespace
}  // namespace kf::test
