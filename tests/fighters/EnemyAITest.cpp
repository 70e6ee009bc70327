#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "arena/PickupComponents.h"
#include "arena/Weapons.h"
#include "fighters/FightFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Template.h"

namespace kf::test {
namespace {

// The test fight with the thug aiming at the player, as the level sets it up.
class EnemyAI : public Fight {
 protected:
  void SetUp() override {
    RegisterPickupComponents();
    Fight::SetUp();
    enemy()._playerCharacterControl = player;
  }

  // Everything that would hold an attack back is out of the way.
  void ReadyToAttack() {
    enemy()._attackFreq = 100;
    enemy()._combatLock = false;
    playerControl()._inactive = false;
  }
  // A weapon of the game's own lying at `position` (registered with the level).
  Weapons& LyingWeapon(std::string_view resource, vec3 position) {
    GameObject* object = Instantiate(world, resource, position, quat(1, 0, 0, 0));
    EXPECT_NE(object, nullptr) << resource;
    Weapons* weapon = object ? object->GetComponent<Weapons>() : nullptr;
    EXPECT_NE(weapon, nullptr) << resource;
    Frames(1);
    return *weapon;
  }
  static void Place(CharacterControl& fighter, vec3 position) {
    fighter.transform().SetPosition(position);
  }
  float WalkSpeed() { return AnimatorOf(*thug).GetFloat("Speed"); }
};

TEST_F(EnemyAI, AnEnemyThatHasNotSeenThePlayerStandsStillEvenWhenHit) {
  enemy()._seeDistance = 0.5f;
  const vec3 start = Position(*thug);
  bool reacted = false;
  for (int blow = 0; blow < 3; ++blow) {
    ASSERT_TRUE(PressWhenFree(*player, [&] { player->PunchCombo(); }));
    for (int frame = 0; frame < 40; ++frame) {
      world.Frame(kFrame);
      reacted = reacted || thug->_state == AnimStates::HIT;
      EXPECT_NE(thug->_state, AnimStates::ATTACK);
      EXPECT_EQ(WalkSpeed(), 0);
    }
  }
  EXPECT_TRUE(reacted) << "its reactions still play";
  EXPECT_FALSE(enemy()._iSaw);
  EXPECT_NEAR(Position(*thug).x, start.x, 1e-4f);

  // Once the player is within sight it comes on.
  enemy()._seeDistance = 5;
  EXPECT_TRUE(RunUntil([&] { return thug->_state == AnimStates::ATTACK || WalkSpeed() != 0; }, 5));
  EXPECT_TRUE(enemy()._iSaw);
}

TEST_F(EnemyAI, NoAttackStartsWhileThePlayerIsBusyOrInTheAirUnlessAllowed) {
  using enum AnimStates;
  struct Row {
    AnimStates state;
    bool refused;            // by default
    bool refusedAirAllowed;  // with _canAttackWhilePlayerInAir
  };
  const Row rows[] = {
      {IDLE, false, false},       {JUMP, true, false},        {AIR, true, false},
      {HIT, false, false},        {KNOCKINGDOWN, true, true}, {KNOCKDOWN, false, false},
      {STANDINGUP, false, false}, {ATTACK, true, true},       {JUMPATTACK, true, true},
      {PICK, true, true},         {GRAB, true, true},         {GRABBED, false, false},
      {DEFENCE, false, false},    {DEATH, false, false},      {LIFT, false, false},
      {POWERINGUP, false, false},
  };
  for (const Row& row : rows) {
    for (const bool airAllowed : {false, true}) {
      ReadyToAttack();
      enemy()._canAttackWhilePlayerInAir = airAllowed;
      player->_state = row.state;
      EXPECT_EQ(enemy().CantCombo(), airAllowed ? row.refusedAirAllowed : row.refused)
          << AnimStatesName(row.state) << (airAllowed ? " (may attack in the air)" : "");
    }
  }
  player->_state = IDLE;
  ReadyToAttack();
  enemy()._combatLock = true;
  EXPECT_TRUE(enemy().CantCombo()) << "the pause after a decision";
  ReadyToAttack();
  playerControl()._inactive = true;
  EXPECT_TRUE(enemy().CantCombo()) << "the player's grace time";
  ReadyToAttack();
  enemy()._attackFreq = 0;
  for (int draw = 0; draw < 200; ++draw)
    ASSERT_TRUE(enemy().CantCombo()) << "an attack chance of 0 never passes";
}

TEST_F(EnemyAI, InclusiveChancesOfZeroStillPassAboutOnceInAHundred) {
  world.random().Reseed(20240611);
  constexpr int kTries = 2000;
  enemy()._defenceFreq = 0;
  int guards = 0;
  for (int i = 0; i < kTries; ++i) {
    thug->_state = AnimStates::IDLE;
    enemy().Defence();
    if (thug->_state == AnimStates::DEFENCE) ++guards;
  }
  EXPECT_GE(guards, 8);
  EXPECT_LE(guards, 40);

  // Within 1.5 of its spot, a jump attack chance of 0 still leaps now and then.
  enemy()._jumpAttackFreq = 0;
  enemy()._flyingAttackFreq = -1;  // "at most -1" never passes
  int leaps = 0;
  for (int i = 0; i < kTries; ++i) {
    ReadyToAttack();
    thug->_state = AnimStates::IDLE;
    enemy()._jumpingAtackInProgress = false;
    enemy().destinationPos = Position(*thug) + vec3(0, 0, -1);
    enemy().Combat();
    if (enemy()._jumpingAtackInProgress) ++leaps;
  }
  EXPECT_GE(leaps, 8);
  EXPECT_LE(leaps, 40);
}

TEST_F(EnemyAI, AnEnemyFightsOnAfterItsJumpAttackLands) {
  // Its spot lies a unit short of the player, 1.2 from where it stands: a leap.
  Place(*thug, {0, 0, 2.2f});
  ReadyToAttack();
  enemy()._jumpAttackFreq = 100;
  enemy()._flyingAttackFreq = -1;
  enemy().destinationPos = Position(*player) + vec3(0, 0, 1);
  ASSERT_TRUE(enemy().Combat());
  ASSERT_TRUE(enemy()._jumpingAtackInProgress);
  ASSERT_TRUE(RunUntil([&] { return thug->_state == AnimStates::JUMPATTACK; }, 2))
      << "the blow comes in the air";
  ASSERT_TRUE(RunUntil([&] { return thug->_state == AnimStates::IDLE; }, 3)) << "it lands";

  // Back on its feet it walks and strikes again instead of standing for good.
  enemy()._jumpAttackFreq = -1;
  Place(*player, Position(*thug) + vec3(0, 0, -3));
  EXPECT_TRUE(RunUntil([&] { return WalkSpeed() != 0 || thug->_state == AnimStates::ATTACK; }, 5));
  EXPECT_FALSE(enemy()._jumpingAtackInProgress);
}

TEST_F(EnemyAI, AWornOutWeaponIsUsedUpWithinThreeAndAHalfOfTheSpot) {
  Weapons& weapon = LyingWeapon("items/2Wrench", Position(*thug) + vec3(0, 1, 0));
  weapon._myRigidBody->SetKinematic(true);
  weapon._picked(true);
  thug->_holdedWeaopons.emplace_back(&weapon);
  struct Case {
    float toSpot;
    int useCount;
    bool acts;
  };
  const Case cases[] = {{3.4f, 0, true}, {1.0f, 0, true}, {3.6f, 0, false}, {3.4f, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "spot " << c.toSpot << " away, uses left " << c.useCount);
    ReadyToAttack();
    thug->_state = AnimStates::IDLE;
    thug->_attackLock = false;
    weapon._useCount = c.useCount;
    enemy().destinationPos = Position(*thug) + vec3(0, 0, -c.toSpot);
    EXPECT_EQ(enemy().Combat(), c.acts);
    EXPECT_EQ(thug->_state == AnimStates::ATTACK || weapon._throwed, c.acts);
    EXPECT_FALSE(enemy()._combatLock) << "a throw sets no pause";
  }
}

TEST_F(EnemyAI, TheWalkPlaysBackwardsWhenTheSpotLiesBehind) {
  struct Case {
    float enemyZ;
    float speed;
  };
  // The player stands at z = 0; the spot lies 1 beyond it on the enemy's side.
  const Case cases[] = {{0.3f, -1}, {3, 1}, {1, 0}};
  enemy()._stopDistance = 1;
  const vec3 playerAt = Position(*player);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemyZ);
    Place(*thug, {playerAt.x, playerAt.y, playerAt.z + c.enemyZ});
    enemy().Movement();
    EXPECT_EQ(thug->_direction, -1);
    EXPECT_EQ(WalkSpeed(), c.speed);
  }
}

// An enemy walks in the ground plane: a player above it (jumping, standing on
// something) draws it along the street, never up into the air.
TEST_F(EnemyAI, AnEnemyWalksTowardAPlayerAboveItWithoutRising) {
  enemy()._stopDistance = 1;
  enemy()._moveSpeed = 2;
  for (const float playerHeight : {1.0f, 3.0f}) {
    SCOPED_TRACE(playerHeight);
    Place(*player, {0, playerHeight, 0});
    Place(*thug, {0, 0, 4});
    enemy().Movement();
    const vec3 at = Position(*thug);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_LT(at.z, 4.0f);
  }
}

// The smallest and largest of many draws of a rule's random value: they lie
// inside the rule's range and come near both of its ends.
struct Spread {
  float least = 1e9f, most = -1e9f;
  void Add(float value) {
    least = std::min(least, value);
    most = std::max(most, value);
  }
};
void ExpectToSpan(const Spread& spread, float low, float high, float slack) {
  EXPECT_GE(spread.least, low - slack);
  EXPECT_LE(spread.most, high + slack);
  const float nearEnd = (high - low) * 0.15f + slack;
  EXPECT_LT(spread.least, low + nearEnd) << "never near the low end";
  EXPECT_GT(spread.most, high - nearEnd) << "never near the high end";
}

// A return to idle gives a new standing distance in [0.75, 1.5] and a walking
// speed within 0.3 of the fighter's.
TEST_F(EnemyAI, EachReturnToIdleDrawsAStandingDistanceAndAWalkingSpeed) {
  Spread distance, speed;
  for (int i = 0; i < 100; ++i) {
    enemy().Seed();
    distance.Add(enemy()._stopDistance);
    speed.Add(enemy()._moveSpeed - thug->_speed);
  }
  ExpectToSpan(distance, 0.75f, 1.5f, 1e-5f);
  ExpectToSpan(speed, -0.3f, 0.3f, 1e-5f);
}

// How long the pauses and the guard last: the pause after a decision comes
// from the combat rate, but a grabbing enemy pauses only 0.1 to 0.5 s before
// its next grab move; a guard raised against a blow is held for 0.5 s.
TEST_F(EnemyAI, APauseLastsForTheCombatRateOrAShortWhileInAGrabAndAGuardHalfASecond) {
  thug->_dontRun = true;  // only the enemy's timers run
  enemy()._combatRate = {2, 3};
  enemy()._defenceFreq = 100;
  struct Case {
    const char* rule;
    AnimStates state;
    std::function<void()> start;
    std::function<bool()> lasts;
    float low, high;
  };
  const Case cases[] = {
      {"the pause after a decision", AnimStates::IDLE, [&] { enemy().CombatLock(); },
       [&] { return enemy()._combatLock; }, 2, 3},
      {"the pause in a grab", AnimStates::GRAB, [&] { enemy().CombatLock(); },
       [&] { return enemy()._combatLock; }, 0.1f, 0.5f},
      {"the guard against a blow", AnimStates::IDLE, [&] { enemy().Defence(); },
       [&] { return AnimatorOf(*thug).GetBool("Defence"); }, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Spread lasted;
    for (int i = 0; i < 40; ++i) {
      thug->_state = c.state;
      c.start();
      const double from = world.time().time;
      ASSERT_TRUE(c.lasts());
      ASSERT_TRUE(RunUntil([&] { return !c.lasts(); }, 4));
      lasted.Add(static_cast<float>(world.time().time - from));
    }
    ExpectToSpan(lasted, c.low, c.high, 1.5f * kFrame);
  }
}

TEST_F(EnemyAI, AClaimedWeaponIsGivenUpAsSoonAsThePlayerIsNearerThanIt) {
  enemy()._seeDistance = 0;  // the test walks it by hand
  enemy()._canPickWeapon = true;
  Place(*thug, {0, 0, 5});
  Weapons& weapon = LyingWeapon("items/2Wrench", {0, 0.2f, 3});
  enemy().Movement();
  ASSERT_TRUE(enemy()._gonnaPickWeapon.Is(&weapon));
  EXPECT_TRUE(weapon._enemyWantsToPick);
  enemy().Movement();
  EXPECT_EQ(enemy().destinationPos, weapon.transform().position()) << "it walks to the weapon";

  Place(*player, {0, 0, 4.2f});
  enemy().Movement();
  EXPECT_FALSE(enemy()._gonnaPickWeapon);
  EXPECT_FALSE(weapon._enemyWantsToPick) << "free for others again";
}

TEST_F(EnemyAI, AClaimedWeaponNotReachedInFiveSecondsIsGivenUpForGood) {
  enemy()._seeDistance = 0;  // the test walks it by hand: it never gets there
  enemy()._canPickWeapon = true;
  Place(*thug, {0, 0, 5});
  Weapons& weapon = LyingWeapon("items/2Wrench", {0, 0.2f, 3});
  enemy().Movement();
  ASSERT_TRUE(enemy()._gonnaPickWeapon.Is(&weapon));
  Place(*thug, {0, 0, 5});
  Simulate(4);
  enemy().Movement();
  EXPECT_TRUE(enemy()._gonnaPickWeapon.Is(&weapon)) << "still worth the walk";
  Place(*thug, {0, 0, 5});
  Simulate(1.5f);
  enemy().Movement();
  EXPECT_FALSE(enemy()._gonnaPickWeapon);
  EXPECT_FALSE(weapon._enemyWantsToPick) << "free for others";
  enemy().Movement();
  EXPECT_FALSE(enemy()._gonnaPickWeapon) << "not claimed again";
}

TEST_F(EnemyAI, AWeaponClaimedByOneEnemyIsNotClaimedByAnother) {
  enemy()._seeDistance = 0;
  enemy()._canPickWeapon = true;
  Place(*thug, {0, 0, 5});
  CharacterControl& second = SpawnEnemy({1, 0, 5.5f});
  EnemyControl& other = *second.GetComponent<EnemyControl>();
  other._playerCharacterControl = player;
  other._canPickWeapon = true;
  other._seeDistance = 0;
  Weapons& far = LyingWeapon("items/2Wrench", {0, 0.2f, 3});
  Weapons& near = LyingWeapon("items/6Knife", {0.5f, 0.2f, 4});
  enemy().Movement();
  other.Movement();
  EXPECT_TRUE(enemy()._gonnaPickWeapon.Is(&near)) << "the nearest";
  EXPECT_TRUE(other._gonnaPickWeapon.Is(&far));
}

}  // namespace
}  // namespace kf::test
