// Every gate of the fighter against all sixteen states, with the extra
// conditions each gate tests and the ones it must ignore.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fighters/CharacterControl.h"
#include "fighters/CharacterGates.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

using enum AnimStates;

enum class Flag { AttackLock, FlyingAttack, ComboStarts, Lifting };
// Has to list every Flag by hand: one left out here is never raised by the test.
constexpr Flag kFlags[] = {Flag::AttackLock, Flag::FlyingAttack, Flag::ComboStarts, Flag::Lifting};

void Raise(CharacterControl& fighter, Flag flag) {
  switch (flag) {
    case Flag::AttackLock:
      fighter._attackLock = true;
      break;
    case Flag::FlyingAttack:
      fighter._flyingAttack = true;
      break;
    case Flag::ComboStarts:
      fighter._comboStarts = true;
      break;
    case Flag::Lifting:
      fighter._lifting = true;
      break;
  }
}

// The two lists have opposite senses: `permitted` names the states in which `refused` answers
// false, `refusingFlags` the flags that make it answer true even in those states. Flags not listed
// must leave the answer alone.
struct GateCase {
  const char* gate;
  std::function<bool(CharacterControl&)> refused;
  std::vector<AnimStates> permitted;
  std::vector<Flag> refusingFlags;
};

// The expected answers are written out state by state rather than taken from the gates' own masks,
// so a slip in a mask shows up here. A deliberate change to a gate needs the same change in its
// row.
const std::vector<GateCase>& Gates() {
  static const std::vector<GateCase> gates = {
      {"CantMove", &CharacterControl::CantMove, {IDLE, JUMP, AIR, JUMPATTACK, POWERINGUP}, {}},
      {"CantRotate",
       &CharacterControl::CantRotate,
       {IDLE, JUMP, AIR, ATTACK, JUMPATTACK, POWERINGUP},
       {}},
      {"CantAttack",
       &CharacterControl::CantAttack,
       {IDLE, JUMP, AIR, ATTACK, PICK, GRAB, DEFENCE, POWERINGUP},
       {Flag::AttackLock}},
      {"CantCombo",
       &CharacterControl::CantCombo,
       {IDLE, ATTACK, POWERINGUP},
       {Flag::ComboStarts, Flag::FlyingAttack, Flag::Lifting}},
      {"CantGrab",
       &CharacterControl::CantGrab,
       {IDLE, ATTACK, GRAB, DEFENCE, POWERINGUP},
       {Flag::AttackLock}},
      {"CantJump",
       &CharacterControl::CantJump,
       {IDLE, ATTACK, GRAB, POWERINGUP},
       {Flag::FlyingAttack, Flag::Lifting}},
      {"CantDefence",
       &CharacterControl::CantDefence,
       {IDLE, GRAB, GRABBED, DEFENCE, POWERINGUP},
       {Flag::FlyingAttack, Flag::Lifting}},
      {"CantEskiv",
       &CharacterControl::CantEskiv,
       {IDLE, HIT, ATTACK, GRAB, GRABBED, DEFENCE, POWERINGUP},
       {Flag::FlyingAttack}},
  };
  return gates;
}

bool Contains(const std::vector<AnimStates>& states, AnimStates state) {
  for (AnimStates s : states)
    if (s == state) return true;
  return false;
}
bool Contains(const std::vector<Flag>& flags, Flag flag) {
  for (Flag f : flags)
    if (f == flag) return true;
  return false;
}

class CharacterGatesTest : public testing::Test {
 protected:
  // Gives every check a fighter of its own, so that no raised flag carries over to the next. The
  // objects stay in the world until the test ends: 8 gates by 16 states by 5 fighters (one plain,
  // four flagged) make 640. The world runs no frames, so a fighter keeps the state it is given.
  CharacterControl& Fresh() {
    GameObject& object = world.CreateObject("Gatekeeper");
    return object.AddComponent<CharacterControl>();
  }
  World world;
};

TEST_F(CharacterGatesTest, EveryQueryAnswersItsStatesAndItsOwnConditionsOnly) {
  for (const GateCase& gate : Gates()) {
    for (int number = 0; number < kAnimStatesCount; ++number) {
      const auto state = static_cast<AnimStates>(number);
      const bool permitted = Contains(gate.permitted, state);
      CharacterControl& plain = Fresh();
      plain._state = state;
      // With no flag raised the state alone decides. This also needs a fresh fighter to count as
      // near the ground, or CantJump would refuse in IDLE.
      EXPECT_EQ(gate.refused(plain), !permitted) << gate.gate << " in " << AnimStatesName(state);
      for (Flag flag : kFlags) {
        CharacterControl& flagged = Fresh();
        flagged._state = state;
        Raise(flagged, flag);
        // For CantJump in IDLE, FlyingAttack refuses and AttackLock does not; in HIT it is refused
        // whatever the flag. For CantMove, whose flag list is empty, none of the four changes the
        // answer.
        const bool expected = !permitted || Contains(gate.refusingFlags, flag);
        EXPECT_EQ(gate.refused(flagged), expected) << gate.gate << " in " << AnimStatesName(state)
                                                   << " with flag " << static_cast<int>(flag);
      }
    }
  }
}

// The limit itself still allows the jump: at 0.5 the state decides as usual, at 0.51 the jump is
// refused in every state. A float holds 0.5 exactly, so the edge is tested without rounding.
TEST(CharacterGates, JumpIsRefusedMoreThanHalfAUnitAboveTheGround) {
  GateConditions high;
  high.groundDistance = 0.51f;
  GateConditions standing;
  standing.groundDistance = 0.5f;
  for (int number = 0; number < kAnimStatesCount; ++number) {
    const auto state = static_cast<AnimStates>(number);
    EXPECT_TRUE(Refused(FighterAction::Jump, state, high)) << AnimStatesName(state);
    EXPECT_EQ(Refused(FighterAction::Jump, state, standing), !Permits(FighterAction::Jump, state))
        << AnimStatesName(state);
  }
  // No other gate looks at the height.
  EXPECT_FALSE(Refused(FighterAction::Move, IDLE, high));
  EXPECT_FALSE(Refused(FighterAction::Defence, IDLE, high));
}

// Covers the actions that have no query in Gates(), asking Permits directly, which looks at the
// state and at no conditions. KNOCKINGDOWN and DEATH stand in no list here or in Gates(): a
// fighter in either is refused all of these actions.
TEST(CharacterGates, LocksIdleStandUpReactAndUltimateRows) {
  struct Row {
    FighterAction action;
    std::vector<AnimStates> permitted;
  };
  const std::vector<Row> rows = {
      {FighterAction::KeepAttackLock, {ATTACK, PICK, LIFT}},
      {FighterAction::ToIdle,
       {AIR, HIT, KNOCKDOWN, STANDINGUP, ATTACK, JUMPATTACK, PICK, GRAB, DEFENCE, LIFT,
        POWERINGUP}},
      {FighterAction::StandUp,
       {IDLE, HIT, KNOCKDOWN, STANDINGUP, ATTACK, PICK, GRAB, GRABBED, DEFENCE, LIFT, POWERINGUP}},
      {FighterAction::React,
       {IDLE, JUMP, AIR, HIT, KNOCKDOWN, STANDINGUP, ATTACK, JUMPATTACK, DEFENCE, POWERINGUP}},
      {FighterAction::Ultimate, {IDLE, JUMP, AIR, ATTACK, PICK, GRAB, DEFENCE, POWERINGUP}},
  };
  for (const Row& row : rows)
    for (int number = 0; number < kAnimStatesCount; ++number) {
      const auto state = static_cast<AnimStates>(number);
      // Checks both directions: a state missing from the row must be refused, just as a listed one
      // must be permitted. ToIdle, for one, must refuse IDLE, JUMP, KNOCKINGDOWN, GRABBED and
      // DEATH.
      EXPECT_EQ(Permits(row.action, state), Contains(row.permitted, state))
          << static_cast<int>(row.action) << " in " << AnimStatesName(state);
    }
}

TEST(CharacterGates, AStateNumberOutsideTheTablePermitsNothing) {
  // 16 is one past the last state. The loop runs to kFighterActionCount, so an action added within
  // that count is covered without a change here.
  const auto stray = static_cast<AnimStates>(16);
  for (int action = 0; action < kFighterActionCount; ++action)
    EXPECT_FALSE(Permits(static_cast<FighterAction>(action), stray));
}

}  // namespace
}  // namespace kf
