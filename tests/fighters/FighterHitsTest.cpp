// Taking blows: the guard and dodge cases, knock-downs in the air, ground
// blows on a lying fighter, health bounds, the player's grace time, the chain
// counter on lying and falling fighters, and the speed multiplier's effect on
// damage.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fighters/FightFixture.h"
#include "fighters/ReactionFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace kf::test {
namespace {

// Builds the standard blow of these tests: from the right, with a box 1.3 long and 0.6 in
// half-height, and with type, power and knock-down left to the caller. It is returned by value, so
// a test that stores its address in _currentAttackObject must keep its own copy alive until the
// check has run.
AttackO Blow(AttackType type, bool powered = false, bool knockDown = false) {
  AttackO move;
  move.Attack._animation = "Punch1";
  move._attackType = type;
  move._attackDirection = AttackDirection::Right;
  move._poweredAttack = powered;
  move._knockDown = knockDown;
  move._hitPosition = 1.6f;
  move.CollSize = {1.3f, 0.6f};
  return move;
}

// Dodge and Block both cost no health, but a dodge leaves the guard and goes to HIT while a block
// stays in DEFENCE. Through means full damage in spite of the guard; GuardBroken means half damage
// and the guard down.
enum class Outcome { Dodge, Block, Through, GuardBroken };

struct GuardCase {
  const char* name;
  bool playerGuards;  // else the thug guards
  bool fromBehind;
  AttackType type;
  // cantEskiv is not part of the move; it is handed to MakeReaction separately and rules out the
  // dodge.
  bool powered, knockDown, cantEskiv;
  Outcome outcome;
  float damageShare;  // of the blow's damage
};

// Defender and direction matter as much as the blow: the same plain blow from the front is dodged
// by a guarding player but blocked by a guarding thug, and from behind it passes either guard.
TEST_F(Fight, GuardAndDodgeCases) {
  const GuardCase cases[] = {
      {"player facing: plain blow is dodged", true, false, AttackType::FaceAttack, false, false,
       false, Outcome::Dodge, 0},
      {"player facing: heavy blow is dodged too", true, false, AttackType::BoddyAttack, true, true,
       false, Outcome::Dodge, 0},
      {"player facing: a blow that cannot be dodged is blocked", true, false,
       AttackType::FaceAttack, false, false, true, Outcome::Block, 0},
      {"player facing: ground blow is blocked", true, false, AttackType::GroundAttack, false, false,
       false, Outcome::Block, 0},
      {"player, blow from behind goes through", true, true, AttackType::FaceAttack, false, false,
       false, Outcome::Through, 1},
      {"enemy facing: plain blow is blocked", false, false, AttackType::FaceAttack, false, false,
       false, Outcome::Block, 0},
      {"enemy facing: powered blow breaks the guard", false, false, AttackType::FaceAttack, true,
       false, false, Outcome::GuardBroken, 0.5f},
      {"enemy facing: knock-down blow breaks the guard", false, false, AttackType::LegAttack, false,
       true, false, Outcome::GuardBroken, 0.5f},
      {"enemy, blow from behind goes through", false, true, AttackType::FaceAttack, false, false,
       false, Outcome::Through, 1},
  };
  constexpr float kDamage = 2;
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterControl& victim = c.playerGuards ? *player : *thug;
    // A hit on the player in an earlier case starts its grace time, during which MakeReaction
    // would do nothing.
    playerControl()._inactive = false;
    // The cases share two fighters, so state, lock and health left by the last blow are wiped
    // before the guard goes up again.
    victim._state = AnimStates::IDLE;
    victim._attackLock = false;
    victim._currentHealth = victim._maximumHealth = 20;
    victim.Defence(true);
    ASSERT_EQ(victim._state, AnimStates::DEFENCE);
    sounds.clear();
    // _attackDirection is the way the blow travels. When it equals the victim's facing, the blow
    // comes from behind; when opposite, from the front.
    victim._attackDirection = c.fromBehind ? victim._direction : -victim._direction;
    victim.MakeReaction(Blow(c.type, c.powered, c.knockDown), kDamage, nullptr, c.cantEskiv, true);

    // With damage 2, a broken guard's share of 0.5 takes 1 and leaves 19 of the 20 health.
    EXPECT_FLOAT_EQ(20 - victim._currentHealth, kDamage * c.damageShare);
    switch (c.outcome) {
      case Outcome::Dodge:
        // A dodge shares the HIT state with a real hit; the lock, the jump sound and the unchanged
        // health tell them apart.
        EXPECT_EQ(victim._state, AnimStates::HIT);
        EXPECT_FALSE(AnimatorOf(victim).GetBool("Defence"));
        EXPECT_TRUE(victim._attackLock);
        EXPECT_TRUE(Heard("Jump"));
        break;
      case Outcome::Block:
        EXPECT_EQ(victim._state, AnimStates::DEFENCE);
        EXPECT_TRUE(AnimatorOf(victim).GetBool("Defence"));
        EXPECT_TRUE(Heard("DefendHit"));
        break;
      case Outcome::Through:
        EXPECT_EQ(victim._state, AnimStates::HIT);
        EXPECT_FALSE(AnimatorOf(victim).GetBool("Defence"));
        EXPECT_TRUE(Heard("NormalHit"));
        break;
      case Outcome::GuardBroken:
        EXPECT_EQ(victim._state, AnimStates::HIT) << "no knock-down through a guard";
        EXPECT_FALSE(AnimatorOf(victim).GetBool("Defence"));
        EXPECT_FALSE(AnimatorOf(victim).GetBool("KnockingDown"));
        // This is an equality, not a plain expectation: the heavy sound must be heard for the
        // knock-down blow and must be absent for the one that is merely powered.
        EXPECT_EQ(c.knockDown, Heard("HeavyHit"))
            << "a knock-down blow still gives a heavy reaction";
        break;
    }
  }
}

// The hit box of a move of reach x and half-height y reaches from the root x
// forward, 1 ± y high and the fighter's hit depth to either side: a small prop
// just inside each face is found, one just beyond it is not.
TEST_F(Fight, TheHitBoxReachesItsLengthForwardAndItsHalfHeightAboveAndBelowOne) {
  // With this size the front face lies at 1.3, so the props stand at 1.25 and 1.35; the top lies
  // at 1.6, with props at 1.55 and 1.65.
  const vec2 size{1.3f, 0.6f};
  const float depth = player->_hitZdistance;
  // The margin is larger than the 0.01 prop, so a prop lies wholly on one side of the face being
  // tested.
  constexpr float kIn = 0.05f;
  struct Case {
    const char* face;
    vec3 inside, beyond;
  };
  const Case cases[] = {
      {"front", {0, 1, size.x - kIn}, {0, 1, size.x + kIn}},
      {"back", {0, 1, kIn}, {0, 1, -kIn}},
      {"top", {0, 1 + size.y - kIn, 0.5f}, {0, 1 + size.y + kIn, 0.5f}},
      {"bottom", {0, 1 - size.y + kIn, 0.5f}, {0, 1 - size.y - kIn, 0.5f}},
      {"side", {depth - kIn, 1, 0.5f}, {depth + kIn, 1, 0.5f}},
  };
  thug->transform().SetPosition({0, 0, 20});  // out of the way
  Frames(1);
  for (const int facing : {1, -1})
    for (const Case& c : cases)
      for (const bool inside : {true, false}) {
        SCOPED_TRACE(std::string(c.face) + (inside ? ", inside" : ", beyond") + ", facing " +
                     std::to_string(facing));
        player->_direction = facing;
        vec3 at = inside ? c.inside : c.beyond;
        // Facing the other way mirrors the box along the street only, so z changes sign while
        // height and side offset stay: the inner front prop moves from 1.25 to -1.25.
        at.z *= static_cast<float>(facing);
        GameObject& prop = AddBox("Prop", at, vec3(0.01f), "DestroyableObject");
        EXPECT_EQ(player->DrawHitBox(size).size(), inside ? 1u : 0u);
        world.Destroy(prop);
        // The frame after the removal keeps one prop from being counted in the query for the next.
        Frames(1);
      }
}

// Who can be hit: a fighter standing, in the air, hit, lying (by ground blows
// only), getting up, attacking, guarding or powering up; not one falling,
// picking up, grabbing or grabbed, dead or lifting; nor the player in its
// grace time.
TEST_F(Fight, AFighterCanBeHitInItsStatesOnlyAndLyingOnlyByAGroundBlow) {
  using enum AnimStates;
  const AnimStates hittable[] = {IDLE,       JUMP,   AIR,        HIT,     KNOCKDOWN,
                                 STANDINGUP, ATTACK, JUMPATTACK, DEFENCE, POWERINGUP};
  for (const AttackType type :
       {AttackType::FaceAttack, AttackType::BoddyAttack, AttackType::LegAttack,
        AttackType::GroundAttack, AttackType::JumpAttack})
    for (int number = 0; number < kAnimStatesCount; ++number) {
      // Walking through the numbers covers every state up to kAnimStatesCount, so a new state
      // counts as not hittable here until it is added to the table.
      const auto state = static_cast<AnimStates>(number);
      SCOPED_TRACE(testing::Message()
                   << AnimStatesName(state) << ", type " << static_cast<int>(type));
      const bool inTable =
          std::find(std::begin(hittable), std::end(hittable), state) != std::end(hittable);
      // The blow's type matters in KNOCKDOWN alone: a face blow on a lying fighter is refused,
      // while a ground blow on a standing one is accepted.
      const bool expected = inTable && (state != KNOCKDOWN || type == AttackType::GroundAttack);
      // The state is written directly, with no transition played, because CanReact is asked at
      // once and no frame runs in between.
      thug->_state = state;
      EXPECT_EQ(thug->CanReact(Blow(type)), expected);
      player->_state = state;
      playerControl()._inactive = false;
      EXPECT_EQ(player->CanReact(Blow(type)), expected);
      // Grace time overrides the table: the player refuses the blow even in states where it was
      // accepted a moment ago.
      playerControl()._inactive = true;
      EXPECT_FALSE(player->CanReact(Blow(type))) << "in its grace time";
    }
  playerControl()._inactive = false;
}

// The thug's reactions, each array holding one clip of its own, so that the
// clip a blow plays tells which array it came from.
class Reactions : public Fight {
 protected:
  // The tagged clips go into a copy of the reaction set, which then replaces the thug's own, so
  // anyone else holding the first set keeps it unchanged.
  void SetUp() override {
    Fight::SetUp();
    auto tagged = std::make_shared<ReactionSet>(*thug->_reactions);
    for (std::size_t i = 0; i < kReactionFields.size(); ++i) {
      AnimationO clip;
      // Clip i goes into reaction field i. PlayedFrom relies on this shared index to get from a
      // clip back to its array.
      clip._animation = kClips[i];
      (*tagged).*kReactionFields[i].array = {clip};
    }
    thug->_reactions = tagged;
  }
  // The reaction array whose clip plays in the slot, or "none".
  std::string PlayedFrom(std::string_view slot) {
    // A clip that isn't one of the tags is returned as its path, so a failed expectation shows
    // what was played; a slot without a clip gives "none".
    const AnimationClip* clip = AnimatorOf(*thug).GetClip(slot);
    for (std::size_t i = 0; clip && i < kReactionFields.size(); ++i)
      if (clip->path == std::string("anim/clips/") + kClips[i])
        return std::string(kReactionFields[i].name);
    return clip ? clip->path : "none";
  }
  // The thug stands facing the player, unhurt, and takes `move`.
  void TakeBlow(const AttackO& move, AnimStates state = AnimStates::IDLE, float health = 100) {
    // State, lock and health are set directly, so blows can follow each other without waiting for
    // the last reaction to end. The direction against the thug's facing makes it a blow from the
    // front, and dodging stays possible, so _eskivFreq decides whether it lands.
    thug->_state = state;
    thug->_attackLock = false;
    thug->_currentHealth = health;
    thug->_attackDirection = -thug->_direction;
    thug->MakeReaction(move, 2, nullptr, false, true);
  }
  // Clips no slot of the thug's controller starts with.
  static constexpr const char* kClips[] = {
      "GrabHeadbutt1",    "GrabKnee1",      "GrabKnee2",    "GrabSlam1",    "GrabThrow1",
      "GrabbedHeadbutt1", "GrabbedKnee1",   "GrabbedKnee2", "GrabbedSlam1", "GrabbedThrow1",
      "GroundGrab1",      "GroundGrabbed1", "GroundPound1", "GroundPound2", "GroundPounded1",
      "GroundPounded2",   "TackleGrab1",    "TacklePunch1", "TacklePunch2", "TackledGrab1"};
  // Both arrays are read with one index; a reaction field added without a clip would otherwise
  // make the loops run past the end of kClips.
  static_assert(std::size(kClips) == kReactionFields.size());
};

// Blow comes from the right; this variant lets the caller choose the side, on which the choice of
// reaction and dodge depends.
AttackO Aimed(AttackType type, AttackDirection side, bool powered = false) {
  AttackO move = Blow(type, powered);
  move._attackDirection = side;
  return move;
}

// The reaction clip comes from the victim's array for the blow's type, side and
// power; a jump attack always reacts as a heavy blow to the face; a ground blow
// plays the lying reaction on a fighter down and a heavy body reaction on one
// standing.
TEST_F(Reactions, ABlowPlaysTheReactionOfItsTypeSideAndPower) {
  using enum AttackType;
  constexpr auto R = AttackDirection::Right;
  constexpr auto L = AttackDirection::Left;
  struct Case {
    AttackType type;
    AttackDirection side;
    bool powered;
    AnimStates victim;
    // Usually one array is expected. A ground blow on a standing fighter may play either side's
    // heavy body reaction, so that case lists two.
    std::vector<std::string> arrays;  // any of them
  };
  const Case cases[] = {
      {FaceAttack, R, false, AnimStates::IDLE, {"_rightFaceWeak"}},
      {FaceAttack, L, false, AnimStates::IDLE, {"_leftFaceWeak"}},
      {FaceAttack, R, true, AnimStates::IDLE, {"_rightFaceHeavy"}},
      {FaceAttack, L, true, AnimStates::IDLE, {"_leftFaceHeavy"}},
      {BoddyAttack, R, false, AnimStates::IDLE, {"_rightBodyWeak"}},
      {BoddyAttack, L, false, AnimStates::IDLE, {"_leftBodyWeak"}},
      {BoddyAttack, R, true, AnimStates::IDLE, {"_rightBodyHeavy"}},
      {BoddyAttack, L, true, AnimStates::IDLE, {"_leftBodyHeavy"}},
      {LegAttack, R, false, AnimStates::IDLE, {"_rightLegWeak"}},
      {LegAttack, L, false, AnimStates::IDLE, {"_leftLegWeak"}},
      {LegAttack, R, true, AnimStates::IDLE, {"_rightLegHeavy"}},
      {LegAttack, L, true, AnimStates::IDLE, {"_leftLegHeavy"}},
      {JumpAttack, R, false, AnimStates::IDLE, {"_rightFaceHeavy"}},
      {JumpAttack, L, false, AnimStates::IDLE, {"_leftFaceHeavy"}},
      {GroundAttack, R, false, AnimStates::KNOCKDOWN, {"_ground"}},
      {GroundAttack, L, true, AnimStates::KNOCKDOWN, {"_ground"}},
      {GroundAttack, R, false, AnimStates::IDLE, {"_rightBodyHeavy", "_leftBodyHeavy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "type " << static_cast<int>(c.type) << ", side " << static_cast<int>(c.side)
                 << (c.powered ? ", powered" : "") << " on " << AnimStatesName(c.victim));
    TakeBlow(Aimed(c.type, c.side, c.powered), c.victim);
    // The played array is looked up in the expected ones, so with two entries either of them
    // passes.
    EXPECT_THAT(c.arrays, testing::Contains(PlayedFrom("Reaction")));
  }
}

// A move with reactions of its own plays one of them, whatever its type.
TEST_F(Reactions, AMoveWithItsOwnReactionsPlaysOneOfThemWhateverItsType) {
  for (const AttackType type : {AttackType::FaceAttack, AttackType::LegAttack,
                                AttackType::JumpAttack, AttackType::GroundAttack}) {
    SCOPED_TRACE(static_cast<int>(type));
    AttackO move = Aimed(type, AttackDirection::Left, true);
    // A single reaction of its own leaves the pick no choice, so the clip to expect is certain.
    move._customReactions.resize(1);
    move._customReactions[0]._animation = "Carry";
    TakeBlow(move);
    // The move's clip isn't among the tags, so PlayedFrom gives its path; the name of an array
    // here would mean that the thug's own set had been used.
    EXPECT_EQ(PlayedFrom("Reaction"), "anim/clips/Carry");
  }
}

// A fighter that can dodge and faces the blow dodges it outside a guard too,
// with the dodge of the blow's type; a ground blow is never dodged.
TEST_F(Reactions, AFighterFacingABlowDodgesItWithTheDodgeOfItsType) {
  using enum AttackType;
  // At 100 the thug dodges whenever it can, so a blow that still lands does so because of its
  // type.
  enemy()._eskivFreq = 100;
  struct Case {
    AttackType type;
    AttackDirection side;
    // A jump attack has no dodge of its own and shares the face dodges, while body and leg blows
    // each have one dodge, tested here from one side.
    const char* dodge;  // null: no dodge, the blow lands
  };
  const Case cases[] = {
      {FaceAttack, AttackDirection::Right, "_rightFaceEskiv"},
      {FaceAttack, AttackDirection::Left, "_leftFaceEskiv"},
      {JumpAttack, AttackDirection::Right, "_rightFaceEskiv"},
      {JumpAttack, AttackDirection::Left, "_leftFaceEskiv"},
      {BoddyAttack, AttackDirection::Left, "_bodyEskiv"},
      {LegAttack, AttackDirection::Right, "_lowEskiv"},
      {GroundAttack, AttackDirection::Right, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "type " << static_cast<int>(c.type) << ", side " << static_cast<int>(c.side));
    // Dodges play in the Attack slot. Emptying it first keeps the clip of an earlier case from
    // passing for this one's dodge.
    AnimatorOf(*thug).SetClip("Attack", nullptr);
    TakeBlow(Aimed(c.type, c.side));
    if (c.dodge) {
      EXPECT_EQ(PlayedFrom("Attack"), c.dodge);
      EXPECT_FLOAT_EQ(thug->_currentHealth, 100) << "a dodge takes no damage";
      EXPECT_TRUE(thug->_attackLock);
    } else {
      // The slot may hold no clip or some other one after a blow that lands; what matters is that
      // it holds none of the dodges.
      EXPECT_EQ(PlayedFrom("Attack").find("Eskiv"), std::string::npos) << PlayedFrom("Attack");
      EXPECT_LT(thug->_currentHealth, 100);
    }
  }
}

// A killing blow plays the death of how the fighter stood: getting up, falling
// or lying (knocked down), or standing.
TEST_F(Reactions, ADeathPlaysTheClipOfHowTheFighterStood) {
  struct Case {
    const char* how;
    // The state before the blow and the animator's KnockingDown flag decide together. STANDINGUP
    // wins over the flag, as the second case shows; with IDLE the flag separates a death on the
    // ground from a standing one.
    AnimStates state;
    bool knockingDown;
    const char* dies;
  };
  const Case cases[] = {
      {"getting up", AnimStates::STANDINGUP, false, "_diesStandingUp"},
      {"getting up after a fall", AnimStates::STANDINGUP, true, "_diesStandingUp"},
      {"knocked down", AnimStates::IDLE, true, "_diesGround"},
      {"standing", AnimStates::IDLE, false, "_diesStand"},
      {"hit", AnimStates::HIT, false, "_diesStand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    CharacterControl& victim = *thug;
    victim._state = AnimStates::IDLE;
    // The thug dies in each case, so the death flag of the last one has to be cleared before it
    // can die again.
    AnimatorOf(victim).SetBool("Death", false);
    AnimatorOf(victim).SetBool("KnockingDown", c.knockingDown);
    // One point of health against TakeBlow's damage of 2 makes the blow fatal.
    TakeBlow(Blow(AttackType::FaceAttack), c.state, 1);
    ASSERT_EQ(victim._state, AnimStates::DEATH);
    EXPECT_EQ(PlayedFrom("Die"), c.dies);
  }
}

// How far a blow pushes its target along the street, away from the attacker:
// a blocked blow 1.5 to 2, a dodge 2 to 2.5, a powered hit 0.5 to 1.5, a
// knock-down 2.5 to 3.25 (in units of push, each giving the body of 4.7 mass
// one step's speed; the fighter is held above the street, so that no friction
// takes from it).
TEST_F(Reactions, EachReactionPushesItsFighterWithinItsRange) {
  struct Case {
    const char* reaction;
    std::function<void()> take;
    float low, high;
  };
  const Case cases[] = {
      {"block",
       [&] {
         thug->Defence(true);
         TakeBlow(Blow(AttackType::FaceAttack), AnimStates::DEFENCE);
       },
       1.5f, 2},
      {"dodge",
       [&] {
         // Dodging is switched on for this blow and off again at once, or the hits in the cases
         // that follow would be dodged as well.
         enemy()._eskivFreq = 100;
         TakeBlow(Blow(AttackType::FaceAttack));
         enemy()._eskivFreq = 0;
       },
       2, 2.5f},
      {"powered hit", [&] { TakeBlow(Blow(AttackType::FaceAttack, true)); }, 0.5f, 1.5f},
      {"knock-down", [&] { TakeBlow(Blow(AttackType::FaceAttack, false, true)); }, 2.5f, 3.25f},
  };
  // One unit of push comes to 5.2 / 4.7, about 1.106 of speed, so a block's 1.5 to 2 units show up
  // as roughly 1.66 to 2.21.
  const float perUnit = 0.02f * 13000 * 0.02f / 4.7f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reaction);
    float least = 1e9f, most = -1e9f;
    // The push varies from blow to blow, so thirty samples are taken and their least and greatest
    // values are held against the range.
    for (int i = 0; i < 30; ++i) {
      thug->transform().SetPosition({0, 5, 1});
      // The body must be at rest before the blow, because the wait below takes the first speed
      // other than zero as the push.
      BodyOf(*thug).SetVelocity(vec3(0.0f));
      c.take();
      float push = 0;
      // The condition stores the speed as it tests it, so push keeps the value of the very step in
      // which the body first moved.
      RunUntil([&] { return (push = BodyOf(*thug).velocity().z) != 0; }, 0.1f);
      // The blow travels against the thug's facing, so this sign makes a push away from the
      // attacker positive; the division turns speed back into units.
      push = push * static_cast<float>(-thug->_direction) / perUnit;
      least = std::min(least, push);
      most = std::max(most, push);
      // The guard case would otherwise stay in DEFENCE and never reach the idle state awaited
      // next.
      thug->Defence(false);
      RunUntil([&] { return thug->_state == AnimStates::IDLE; }, 5);
    }
    EXPECT_GE(least, c.low * 0.999f);
    EXPECT_LE(most, c.high * 1.001f);
    // Staying inside the range isn't enough: the samples must also reach its outer quarters. For
    // the knock-down, 2.5 to 3.25, the least must be below 2.6875 and the greatest above 3.0625,
    // so a fixed push would fail.
    EXPECT_LT(least, c.low + (c.high - c.low) * 0.25f);
    EXPECT_GT(most, c.high - (c.high - c.low) * 0.25f);
  }
}

TEST_F(Fight, AFighterHitInTheAirIsKnockedDownWithHalfTheUpwardPush) {
  // The blow itself carries no knock-down; the state it meets the thug in is what makes it fall.
  // Dodging is ruled out, and the thug is idle again before the lambda returns, so the comparison
  // blow starts afresh.
  auto liftAfterTheBlow = [&](AnimStates state) {
    thug->_state = state;
    thug->_attackDirection = 1;
    thug->MakeReaction(Blow(AttackType::FaceAttack), 0.1f, nullptr, true, true);
    EXPECT_EQ(thug->_state, AnimStates::KNOCKINGDOWN);
    float rise = 0;
    // As with the sideways push, the first upward speed is caught in the step where it appears.
    RunUntil([&] { return (rise = BodyOf(*thug).velocity().y) > 0; }, 0.2f);
    RunUntil([&] { return thug->_state == AnimStates::IDLE; }, 5);
    return rise;
  };
  const float inTheAir = liftAfterTheBlow(AnimStates::JUMP);
  // The same blow with knock-down on a standing fighter, for comparison.
  thug->_state = AnimStates::IDLE;
  thug->_attackDirection = 1;
  thug->MakeReaction(Blow(AttackType::FaceAttack, false, true), 0.1f, nullptr, true, true);
  ASSERT_EQ(thug->_state, AnimStates::KNOCKINGDOWN);
  float onTheGround = 0;
  RunUntil([&] { return (onTheGround = BodyOf(*thug).velocity().y) > 0; }, 0.2f);
  // Upward push of 2 to 3 (halved in the air) over one step of a 4.7 mass body.
  const float perUnit = 0.02f * 13000 * 0.02f / 4.7f;
  // Halving 2 to 3 units gives 1 to 1.5 in the air. The lower limits leave 0.3 of a unit of slack,
  // yet the two ranges stay apart: at most 1.5 in the air, more than 1.7 on the ground.
  EXPECT_GT(inTheAir, 0.7f * perUnit);
  EXPECT_LT(inTheAir, 1.5f * perUnit);
  EXPECT_GT(onTheGround, 1.7f * perUnit);
  EXPECT_LT(onTheGround, 3 * perUnit);
}

TEST_F(Fight, AGroundBlowOnALyingFighterMakesItStandUpAFifthOfASecondLater) {
  thug->SetAnimBool("KnockingDown", true);
  thug->KnockDown();
  ASSERT_EQ(thug->_state, AnimStates::KNOCKDOWN);
  // With the thug down, GroundFight turns the next punch into a ground punch, which the index
  // check below confirms; a plain punch would not touch a lying fighter.
  ASSERT_TRUE(player->GroundFight());
  player->PunchCombo();
  ASSERT_GE(IndexIn(*player->_groundPunches, player->_currentAttackObject), 0);
  // The level's total of damage dealt starts to rise at the moment the blow lands, so it serves as
  // the start of the time measured.
  ASSERT_TRUE(RunUntil([&] { return level->_tkDmgDealt > 0; }, 1));
  const double hitAt = world.time().time;
  ASSERT_TRUE(RunUntil([&] { return thug->_state == AnimStates::STANDINGUP; }, 1));
  EXPECT_NEAR(world.time().time - hitAt, 0.2, 2 * kFrame);
}

TEST_F(Fight, HealthStaysBetweenZeroAndTheMaximum) {
  struct Case {
    float start, change, expected;
  };
  // SetHealth takes a change, not a new value. With a maximum of 10, starting from 5, -100 stops
  // at 0 and +100 stops at 10; a further loss at 0 stays at 0.
  for (const Case c :
       {Case{5, -3, 2}, Case{5, -100, 0}, Case{5, 3, 8}, Case{5, 100, 10}, Case{0, -1, 0}}) {
    thug->_maximumHealth = 10;
    thug->_currentHealth = c.start;
    thug->SetHealth(c.change);
    EXPECT_FLOAT_EQ(thug->_currentHealth, c.expected) << c.start << " + " << c.change;
  }
}

TEST_F(Fight, APlayerInItsGraceTimeCannotBeHit) {
  playerControl().MakeInaktive(1);
  const AttackO blow = Blow(AttackType::FaceAttack, true, true);
  EXPECT_FALSE(player->CanReact(blow));
  const float health = player->_currentHealth;
  player->_attackDirection = -1;
  // MakeReaction is called directly although CanReact has just refused the blow: it must ignore
  // the blow by itself, without relying on the caller having asked.
  player->MakeReaction(blow, 3, nullptr, true, true);
  EXPECT_FLOAT_EQ(player->_currentHealth, health);
  EXPECT_EQ(player->_state, AnimStates::IDLE);

  // The thug's own punch finds the player in its box but does nothing.
  thug->PunchCombo();
  // The same rule is tried through a real punch, from the thug's move to its hit check.
  ASSERT_TRUE(FinishBlow(*thug));
  EXPECT_FLOAT_EQ(player->_currentHealth, health);
  // The grace was set to one second and the punch has used up some of it, so one more second is
  // sure to pass its end.
  Simulate(1);
  EXPECT_TRUE(player->CanReact(blow)) << "the grace is over";
}

TEST_F(Fight, APlainHitGivesThePlayerThreeQuartersOfASecondOfGraceAPoweredOneASecondAndAHalf) {
  for (const bool powered : {false, true}) {
    // Ending the first pass's grace by hand makes the second, powered blow land and start a time
    // of its own.
    playerControl()._inactive = false;
    player->_state = AnimStates::IDLE;
    player->_attackDirection = -1;
    player->MakeReaction(Blow(AttackType::BoddyAttack, powered), 0.1f, nullptr, true, true);
    // Without this check, a blow that gave no grace at all would end the wait below at once and
    // look like a very short one.
    ASSERT_TRUE(playerControl()._inactive);
    const double hitAt = world.time().time;
    ASSERT_TRUE(RunUntil([&] { return !playerControl()._inactive; }, 3));
    // The flag is looked at once per frame, so the time may be off by a frame or so; two frames
    // are allowed.
    EXPECT_NEAR(world.time().time - hitAt, powered ? 1.5 : 0.75, 2 * kFrame);
  }
}

struct ChainCase {
  const char* name;
  AnimStates victimState;
  AttackType type;
  int expected;  // the counter after the check, from 1
};

// Check4Hit has three results for the counter: a hit on a standing fighter advances it, a lying or
// falling fighter in the box leaves it as it was, and an empty box sets it back to 0.
TEST_F(Fight, TheChainCounterAdvancesOnlyOnStandingFightersThatReact) {
  const ChainCase cases[] = {
      {"standing fighter", AnimStates::IDLE, AttackType::FaceAttack, 2},
      {"lying fighter, plain blow", AnimStates::KNOCKDOWN, AttackType::FaceAttack, 1},
      {"lying fighter, ground blow", AnimStates::KNOCKDOWN, AttackType::GroundAttack, 1},
      {"falling fighter", AnimStates::KNOCKINGDOWN, AttackType::FaceAttack, 1},
  };
  for (const ChainCase& c : cases) {
    AttackO move = Blow(c.type);
    thug->_state = c.victimState;
    thug->_currentHealth = 100;
    player->_comboInd = 1;
    // The move is a local of this pass, so the pointer is replaced in each pass before Check4Hit
    // reads it.
    player->_currentAttackObject = &move;
    // Fighters already struck by a move are remembered in _hitBefore; left uncleared, it would
    // make the thug count as hit in the later cases.
    player->_hitBefore.clear();
    player->Check4Hit();
    EXPECT_EQ(player->_comboInd, c.expected) << c.name;
  }
  AttackO move = Blow(AttackType::FaceAttack);
  thug->transform().SetPosition({0, 0, 8});
  // No frame runs between moving the thug and the check, so the physics world has to be told of
  // the new position, or the box would still find it at the old one.
  world.physics().SyncTransforms();
  // Starting from 2 shows that the chain falls right back to 0 and doesn't just fail to advance.
  player->_comboInd = 2;
  player->_currentAttackObject = &move;
  player->Check4Hit();
  EXPECT_EQ(player->_comboInd, 0) << "a blow that finds nothing ends the chain";
}

struct SpeedCase {
  float attacker, victim, share;
};

TEST_F(Fight, APoweredUpAttackerDealsDoubleAndAPoweredUpVictimTakesHalf) {
  // The shares are 2 and 0.5 although the multiplier is 1.2: being powered up switches a fixed
  // factor on, and with both sides powered up the two cancel to 1.
  for (const SpeedCase c : {SpeedCase{1, 1, 1}, SpeedCase{1.2f, 1, 2}, SpeedCase{1, 1.2f, 0.5f},
                            SpeedCase{1.2f, 1.2f, 1}}) {
    AttackO move = Blow(AttackType::FaceAttack);
    player->_powerUpSpeedMultiplyer = c.attacker;
    thug->_powerUpSpeedMultiplyer = c.victim;
    thug->_state = AnimStates::IDLE;
    thug->_currentHealth = 100;
    // With a base damage of 1, the health lost is the share itself.
    player->_currentDamage = 1;
    player->_currentAttackObject = &move;
    player->_hitBefore.clear();
    // The level's totals run on through all cases, so each case compares the difference, not the
    // total.
    const float dealt = level->_tkDmgDealt;
    player->Check4Hit();
    EXPECT_FLOAT_EQ(100 - thug->_currentHealth, c.share) << c.attacker << " on " << c.victim;
    EXPECT_FLOAT_EQ(level->_tkDmgDealt - dealt, c.share);
  }
}

TEST_F(Fight, TheDamageReportedIsTheHealthABlowTookAndNeverMore) {
  struct Case {
    const char* name;
    bool onPlayer;
    // A killing blow reports what was left, not its strength: 5 damage on 2 health gives 2.
    float health, damage, reported;
  };
  const Case cases[] = {{"a blow on a thug", false, 10, 3, 3},
                        {"the killing blow on a thug", false, 2, 5, 2},
                        {"a blow on the player", true, 10, 3, 3},
                        {"the killing blow on the player", true, 1.5f, 4, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterControl& victim = c.onPlayer ? *player : *thug;
    victim._state = AnimStates::IDLE;
    victim._currentHealth = c.health;
    victim._attackDirection = c.onPlayer ? -1 : 1;
    playerControl()._inactive = false;
    const float dealt = level->_tkDmgDealt, taken = level->_tkDmgTaken;
    victim.MakeReaction(Blow(AttackType::FaceAttack), c.damage, nullptr, true, true);
    // A blow on the player counts as damage taken and one on the thug as damage dealt; the check
    // after this one makes sure that the other total didn't move.
    EXPECT_FLOAT_EQ((c.onPlayer ? level->_tkDmgTaken - taken : level->_tkDmgDealt - dealt),
                    c.reported);
    EXPECT_FLOAT_EQ(c.onPlayer ? level->_tkDmgDealt - dealt : level->_tkDmgTaken - taken, 0);
  }
}

TEST_F(Fight, AReactionArrayLeftEmptyPlaysNoClipButTheBlowStillLands) {
  auto reactions = std::make_shared<ReactionSet>(*thug->_reactions);
  // Blow strikes the face from the right without power, so this is the array its reaction would
  // come from.
  reactions->_rightFaceWeak.clear();
  thug->_reactions = reactions;
  thug->_attackDirection = 1;
  thug->MakeReaction(Blow(AttackType::FaceAttack), 1, nullptr, true, true);
  // Damage, state change and clip are separate matters: the missing clip costs an error in the log
  // that names the array, while the health and the HIT state change as usual.
  EXPECT_FLOAT_EQ(thug->_currentHealth, 99);
  EXPECT_EQ(thug->_state, AnimStates::HIT);
  EXPECT_TRUE(log.ContainsError("'_rightFaceWeak' is empty"));
}

}  // namespace
}  // namespace kf::test
