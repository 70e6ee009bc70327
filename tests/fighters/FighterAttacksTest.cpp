// Choosing and performing moves with two fighters on the test street: the
// chains, a miss and a pause, attacks in the air, button combos, the ultimate
// and the power attack's mirror flag.
#include "fighters/FightFixture.h"
#include "progression/UpgradeEconomy.h"

namespace kf::test {
namespace {

// Each pass leans on two waits: FinishBlow returns once the lock is released, by which time a
// landed blow has raised _comboInd, and PressWhenFree then holds the next press until the fighter
// can act.
TEST_F(Fight, AChainThatConnectsPlaysTheWholeSetThenStartsANewRandomSet) {
  ASSERT_TRUE(PressWhenFree(*player, [&] { player->PunchCombo(); }));
  const AttackSet& first = *player->_punches[static_cast<std::size_t>(player->_punchInd)];
  ASSERT_EQ(IndexIn(first, player->_currentAttackObject), 0);
  // For a set of three blows the loop runs with 1 and 2: it first checks that the preceding blow
  // raised the counter to that number, then that the press plays the move at that index. The last
  // blow has no successor in the set, so it is checked after the loop, where the counter reaches
  // 3, one past the last index.
  for (int blow = 1; blow < static_cast<int>(first._attacks.size()); ++blow) {
    ASSERT_TRUE(FinishBlow(*player));
    ASSERT_EQ(player->_comboInd, blow) << "blow " << blow - 1 << " connected";
    ASSERT_TRUE(PressWhenFree(*player, [&] { player->PunchCombo(); }));
    EXPECT_EQ(IndexIn(first, player->_currentAttackObject), blow);
  }
  ASSERT_TRUE(FinishBlow(*player));
  EXPECT_EQ(player->_comboInd, static_cast<int>(first._attacks.size()));
  ASSERT_TRUE(PressWhenFree(*player, [&] { player->PunchCombo(); }));
  // The set is looked up again because the press may have changed _punchInd; the reference taken
  // at the start still names the old set.
  const AttackSet& next = *player->_punches[static_cast<std::size_t>(player->_punchInd)];
  EXPECT_EQ(IndexIn(next, player->_currentAttackObject), 0)
      << "a new set starts from its first blow";
}

TEST_F(Fight, AMissOrAOneSecondPauseStartsTheChainFromItsFirstBlow) {
  ASSERT_TRUE(PressWhenFree(*player, [&] { player->PunchCombo(); }));
  ASSERT_TRUE(FinishBlow(*player));
  ASSERT_EQ(player->_comboInd, 1);
  // A little over the one-second pause, so the reset has happened by the time the counter is read.
  Simulate(1.1f);
  EXPECT_EQ(player->_comboInd, 0) << "the pause cancels the chain";

  ASSERT_TRUE(PressWhenFree(*player, [&] { player->PunchCombo(); }));
  ASSERT_TRUE(FinishBlow(*player));
  ASSERT_EQ(player->_comboInd, 1);
  // Moving the thug before the press leaves the counter at 1, so the second blow is still the one
  // chosen. Only its hit check comes up empty, and that is what puts the counter back to 0.
  thug->transform().SetPosition({0, 0, 6});  // out of reach: the next blow hits nothing
  ASSERT_TRUE(PressWhenFree(*player, [&] { player->PunchCombo(); }));
  const AttackSet& chain = *player->_punches[static_cast<std::size_t>(player->_punchInd)];
  EXPECT_EQ(IndexIn(chain, player->_currentAttackObject), 1);
  ASSERT_TRUE(FinishBlow(*player));
  EXPECT_EQ(player->_comboInd, 0);
  ASSERT_TRUE(PressWhenFree(*player, [&] { player->PunchCombo(); }));
  const AttackSet& again = *player->_punches[static_cast<std::size_t>(player->_punchInd)];
  EXPECT_EQ(IndexIn(again, player->_currentAttackObject), 0);
}

TEST_F(Fight, APunchInTheAirWithinPointSixOfTheGroundDoesNothingHigherItIsAJumpPunch) {
  // The state is set by hand, without a jump, so the press takes the airborne path while the
  // height is still 0.2, under the 0.6 limit.
  player->_state = AnimStates::JUMP;  // standing: the ground is 0.2 below the ray's start
  player->PunchCombo();
  EXPECT_EQ(player->_state, AnimStates::JUMP);
  EXPECT_EQ(player->_currentAttackObject, nullptr);

  player->_state = AnimStates::IDLE;
  Frames(2);
  player->Jump();
  // Waiting for more than 0.7 keeps the press clear of the 0.6 limit, and the JUMP condition makes
  // sure the fighter really left the ground through its jump.
  ASSERT_TRUE(RunUntil(
      [&] { return player->_state == AnimStates::JUMP && player->DistanceToGround() > 0.7f; }, 2));
  player->PunchCombo();
  EXPECT_EQ(player->_state, AnimStates::JUMPATTACK);
  EXPECT_GE(IndexIn(*player->_jumpPunches, player->_currentAttackObject), 0);
  EXPECT_TRUE(AnimatorOf(*player).GetBool("JumpAttacking"));
}

TEST_F(Fight, AButtonCombosSequenceNamesItsComboAndFourPressesNameNone) {
  EXPECT_FALSE(player->CheckCombo("1212"));
  // A refused sequence must leave the flag down, or the valid one tried below would be turned away
  // as a second combo.
  EXPECT_FALSE(player->_comboStarts);
  EXPECT_FALSE(player->CheckCombo("1"));  // no combo is named by one press
  EXPECT_TRUE(player->CheckCombo("112"));
  EXPECT_TRUE(player->_comboStarts);
  // The combo's damage is the plain mean of the two values, however many presses of each button it
  // took: a punch of 3 and a kick of 5 would give 4.
  EXPECT_FLOAT_EQ(player->_currentDamage, (player->_punchDamage + player->_kickDamage) * 0.5f);
  EXPECT_FALSE(player->CheckCombo("221")) << "one combo at a time";
  ASSERT_TRUE(RunUntil([&] { return !player->_comboStarts; }, 3));
}

TEST_F(Fight, APlayerKilledInTheMiddleOfAComboStartsItAgainAfterARevive) {
  ASSERT_TRUE(player->CheckCombo("112"));
  // A few frames let the combo get under way, so the death interrupts it instead of preceding it.
  Frames(3);
  player->_attackDirection = -1;
  const AttackO& jab = thug->_punches[0]->_attacks[0];
  // One more than the current health makes the blow fatal whatever health the player started with.
  player->MakeReaction(jab, player->_currentHealth + 1, nullptr, true, true);
  ASSERT_EQ(player->_state, AnimStates::DEATH);
  Simulate(1);
  playerControl().Reset();
  // Needed after Reset as in SetUp, so that the player no longer waits for its first input.
  playerControl().WaitforInput();
  Frames(2);
  // CheckCombo refuses while a combo is running, so success here also shows that the interrupted
  // combo's _comboStarts did not survive.
  EXPECT_TRUE(player->CheckCombo("112")) << "nothing of the death is left over";
}

TEST_F(Fight, ACombosLaterMovementsStopOnceThePerformerIsHit) {
  ASSERT_TRUE(player->CheckCombo("112"));
  const AttackO* first = player->_currentAttackObject;
  ASSERT_NE(first, nullptr);
  Frames(3);
  // The thug's blow lands: the performer is in HIT.
  player->_attackDirection = -1;
  const AttackO& jab = thug->_punches[0]->_attacks[0];
  player->MakeReaction(jab, 0.5f, nullptr, true, true);
  ASSERT_EQ(player->_state, AnimStates::HIT);
  // The comparison below means something only after the combo has ended; made right after the hit,
  // it would pass before a later movement had its chance to start.
  ASSERT_TRUE(RunUntil([&] { return !player->_comboStarts; }, 2));
  EXPECT_EQ(player->_currentAttackObject, first) << "no later movement started";
}

// The ultimate clears its list of hit colliders before every check, so a
// fighter that can still react is hit again every 0.1 s.
TEST_F(Fight, EachUltimateCheckHitsTheSameFighterAgain) {
  int hits = 0;
  float lastDealt = 0;
  ASSERT_TRUE(player->UltimateCombo());
  EXPECT_TRUE(log.Contains("[CharacterControl] Ultimate dmg/hit = "));
  // Both power values are added before the division: 10 and 20 with a divisor of 10 and a weapon
  // multiplier of 1 would give 3 a hit.
  const float expected = (playerControl()._punchPowerU + playerControl()._kickPowerU) /
                         UpgradeEconomy::GetUltDivisor() * player->_weaponDamageMuliplyer;
  EXPECT_FLOAT_EQ(player->_currentDamage, expected);
  ASSERT_TRUE(RunUntil(
      [&] {
        // A hit is counted as a rise of the level's running damage total: readings of 0, 3, 3, 6
        // make two hits. Two hits between readings would count as one, so the count can only be
        // too low.
        if (level->_tkDmgDealt > lastDealt) ++hits;
        lastDealt = level->_tkDmgDealt;
        // Keep the thug standing in front, ready to be hit.
        thug->_state = AnimStates::IDLE;
        // Position, velocity and health are restored along with the state, because a thug pushed
        // away or killed by one hit could not take the next.
        thug->transform().SetPosition({0, 0, 1});
        BodyOf(*thug).SetVelocity(vec3(0.0f));
        thug->_currentHealth = thug->_maximumHealth;
        return player->_state == AnimStates::IDLE;
      },
      4));
  // If the hit colliders were remembered from one check to the next, the thug would be hit only
  // once; eight hits at 0.1 s apart need somewhat less than a second.
  EXPECT_GE(hits, 8);
  EXPECT_FLOAT_EQ(player->_powerUpSpeedMultiplyer, 1) << "the power-up ended with the ultimate";
}

// The damage each kind of move carries, with a punch of 3 and a kick of 5:
// chains, rear attacks, blows in the air and on a lying fighter plain; a power
// punch double; flying attacks half as much again; and every button while
// holding a grabbed opponent a plain finisher.
TEST_F(Fight, EachKindOfMoveCarriesItsShareOfThePunchOrKickDamage) {
  using enum AnimStates;
  struct Case {
    const char* move;
    AnimStates state;
    float height;          // of the player above the street
    AnimStates thugState;  // the thug in front
    // A plain function pointer, so the lambdas in the table capture nothing and receive the
    // fighter as their argument.
    void (*press)(CharacterControl&);
    float damage;
    AttackSetRef CharacterControl::*set;  // the set the move comes from, if it says
  };
  const Case cases[] = {
      {"punch chain", IDLE, 0, IDLE, [](CharacterControl& f) { f.PunchCombo(); }, 3, nullptr},
      {"kick chain", IDLE, 0, IDLE, [](CharacterControl& f) { f.KickCombo(); }, 5, nullptr},
      {"rear punch", IDLE, 0, IDLE, [](CharacterControl& f) { f.BackPunchCombo(); }, 3,
       &CharacterControl::_punchBacks},
      {"rear kick", IDLE, 0, IDLE, [](CharacterControl& f) { f.BackKickCombo(); }, 5,
       &CharacterControl::_kickBacks},
      {"power punch", IDLE, 0, IDLE, [](CharacterControl& f) { f.PowerPunchCombo(); }, 6,
       &CharacterControl::_powerPunchs},
      {"flying punch", IDLE, 0, IDLE, [](CharacterControl& f) { f.FlyingPunchCombo(); }, 4.5f,
       &CharacterControl::_flyingPunchs},
      {"flying kick", IDLE, 0, IDLE, [](CharacterControl& f) { f.FlyingKickCombo(); }, 7.5f,
       &CharacterControl::_flyingKicks},
      {"punch in the air", AIR, 2, IDLE, [](CharacterControl& f) { f.PunchCombo(); }, 3,
       &CharacterControl::_jumpPunches},
      {"kick in the air", JUMP, 2, IDLE, [](CharacterControl& f) { f.KickCombo(); }, 5,
       &CharacterControl::_jumpKicks},
      {"punch on a lying fighter", IDLE, 0, KNOCKDOWN, [](CharacterControl& f) { f.PunchCombo(); },
       3, &CharacterControl::_groundPunches},
      {"kick on a lying fighter", IDLE, 0, KNOCKDOWN, [](CharacterControl& f) { f.KickCombo(); }, 5,
       &CharacterControl::_groundKicks},
      {"power punch in a grab", GRAB, 0, IDLE, [](CharacterControl& f) { f.PowerPunchCombo(); }, 3,
       nullptr},
      {"flying kick in a grab", GRAB, 0, IDLE, [](CharacterControl& f) { f.FlyingKickCombo(); }, 5,
       nullptr},
      {"rear punch in a grab", GRAB, 0, IDLE, [](CharacterControl& f) { f.BackPunchCombo(); }, 3,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    player->transform().SetPosition({0, c.height, 0});
    thug->transform().SetPosition({0, 0, 1});
    thug->_state = c.thugState;
    // The player's state and flags are written after this frame, so nothing that happens in it can
    // change them before the press.
    Frames(1);
    // With 3 and 5 the expected values 3, 5, 6, 4.5 and 7.5 all differ, so a wrong base or a
    // missing factor shows up. A power punch gives 3 * 2 = 6, but in a grab the same button gives
    // 3.
    player->_punchDamage = 3;
    player->_kickDamage = 5;
    player->_state = c.state;
    // The previous case's move is not played to its end, so its lock and flags are cleared by
    // hand, and the chain counter and chosen move after them.
    player->_attackLock = player->_flyingAttack = player->_backAttack = false;
    player->_comboInd = 0;
    player->_currentAttackObject = nullptr;
    player->_currentDamage = 0;
    c.press(*player);
    ASSERT_NE(player->_currentAttackObject, nullptr);
    EXPECT_FLOAT_EQ(player->_currentDamage, c.damage);
    if (c.set) {
      EXPECT_GE(IndexIn(*(player->*c.set), player->_currentAttackObject), 0);
    }
  }
}

// One row of the mirror table: the player is mirrored when facing -1, the enemy when facing 1. The
// expected flag is checked both on the chosen move and in the Animator.
struct MirrorCase {
  bool isPlayer;
  int direction;
  bool mirrored;
};

TEST_F(Fight, APowerAttacksMirrorFlagFollowsTheFacingOppositeForPlayerAndEnemy) {
  for (const MirrorCase c : {MirrorCase{true, 1, false}, MirrorCase{true, -1, true},
                             MirrorCase{false, -1, false}, MirrorCase{false, 1, true}}) {
    CharacterControl& fighter = c.isPlayer ? *player : *thug;
    fighter._state = AnimStates::IDLE;
    // The same fighter attacks in two cases running, so the lock taken by the first must be
    // dropped before the second.
    fighter._attackLock = false;
    fighter._direction = c.direction;
    fighter.PowerPunchCombo();
    ASSERT_NE(fighter._currentAttackObject, nullptr);
    EXPECT_EQ(fighter._currentAttackObject->Attack._mirrorAnimation, c.mirrored)
        << (c.isPlayer ? "player" : "enemy") << " facing " << c.direction;
    EXPECT_EQ(AnimatorOf(fighter).GetBool("AttackMirror"), c.mirrored);
    EXPECT_FLOAT_EQ(fighter._currentDamage, fighter._punchDamage * 2);
  }
}

TEST_F(Fight, AMoveOutOfRangeOfItsSetIsRefusedWithALineNamingTheFighterAndTheSet) {
  AttackSet& chain = *player->_punches[0];
  // For a set of three moves the valid indexes are 0 to 2, so 3 is the first one refused.
  // PrepeareAttack is called directly because PunchCombo would bring the counter back into range
  // first.
  player->_comboInd = static_cast<int>(chain._attacks.size());
  player->PrepeareAttack(chain);
  EXPECT_EQ(player->_currentAttackObject, nullptr);
  EXPECT_TRUE(log.ContainsError("[CharacterControl] Lumberjack: move " +
                                std::to_string(chain._attacks.size()) +
                                " is out of range of the set " + chain.origin.file));
}

// The chain counter is shared by punches and kicks: a kick chain longer than
// the punch set in use never makes a punch index past its set's end.
TEST_F(Fight, TheSharedChainCounterNeverIndexesPastTheSetAboutToBePlayed) {
  for (bool test : {false, true}) {
    for (int counter = 0; counter <= 5; ++counter) {
      player->_test = test;
      player->_state = AnimStates::IDLE;
      player->_attackLock = false;
      player->_comboInd = counter;
      // Cleared on every pass, so that a move left from the previous counter value cannot satisfy
      // the check below.
      player->_currentAttackObject = nullptr;
      player->PunchCombo();
      const AttackSet& set = *player->_punches[static_cast<std::size_t>(player->_punchInd)];
      EXPECT_GE(IndexIn(set, player->_currentAttackObject), 0)
          << "counter " << counter << " test " << test;
      // With _test on, the press has to use the last punch set; otherwise any set will do, as long
      // as the move belongs to it.
      if (test) {
        EXPECT_EQ(player->_punchInd, static_cast<int>(player->_punches.size()) - 1);
      }
    }
  }
  // An index past a set's end would be refused with an error line, so an empty error log confirms
  // that no press in either loop got that far.
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace kf::test
