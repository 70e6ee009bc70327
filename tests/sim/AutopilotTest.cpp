/*
 * Lets the autopilot play whole street fights and checks what becomes of them. Each
 * `AutopilotFight` builds its own world, player and thugs from a seed and hands the player to the
 * autopilot; the tests then step frames until a condition holds or the time runs out. Some tests
 * judge the outcome over many seeds, others set up one situation and wait for one behaviour. A
 * running hash of all fighters shows whether two fights were identical.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "arena/ArenaStreet.h"
#include "arena/Banana.h"
#include "arena/BreakableObj.h"
#include "arena/Weapons.h"
#include "platform/input/Input.h"
#include "sim/Autopilot.h"

namespace kf::test {
namespace {

// The test street with the player's fighter in the autopilot's hands and a
// row of thugs up the street that go for it, as the level sets them up.
class AutopilotFight : public ArenaStreet {
 public:
  struct Outcome {
    bool won = false;   // every thug down, the player standing
    bool lost = false;  // the player down
    double seconds = 0;
    std::uint64_t trace = 0;  // positions and states of every fighter, every frame
  };

  AutopilotFight(std::uint64_t seed, std::string_view skill, int thugCount)
      : AutopilotFight(seed, AutopilotSkill::FromName(skill), thugCount) {}
  AutopilotFight(std::uint64_t seed, AutopilotSkill skill, int thugCount) {
    // Seeded before anything is spawned, so that random draws made during the set-up repeat as
    // well.
    world.random().Reseed(seed);
    Input::Create(world);
    player = &SpawnPlayer({0, 0, 0});
    // `thugCount` must not exceed the five places in `kPlaces`; the index isn't checked.
    for (int i = 0; i < thugCount; ++i) {
      CharacterControl& thug =
          SpawnEnemy(kPlaces[static_cast<std::size_t>(i)], 10);  // the thug's own health
      thug.GetComponent<EnemyControl>()->_playerCharacterControl = player;
      this->thugs.push_back(&thug);
    }
    autopilot = &world.CreateObject("Autopilot").AddComponent<Autopilot>();
    autopilot->_skill = skill;
    // EXPECT and not ASSERT, because a fatal assertion returns from the function, which GoogleTest
    // doesn't allow in a constructor.
    EXPECT_TRUE(autopilot->TakeControls(*player));
  }

  Outcome Play(float limitSeconds) {
    Outcome outcome;
    // The start value that `Mix` carries on from; two traces can be compared only if they begin
    // alike.
    outcome.trace = 14695981039346656037ull;
    // Sixty frames are counted to the second, so a limit of 90 allows 5400.
    const int frames = static_cast<int>(limitSeconds * 60);
    for (int frame = 0; frame < frames && !outcome.won && !outcome.lost; ++frame) {
      world.Frame(kFrame);
      outcome.seconds += kFrame;
      Trace(*player, outcome.trace);
      bool allDown = true;
      for (const Handle<CharacterControl>& thug : thugs) {
        // A thug whose object is already gone counts as down; one still present must be in its
        // death state.
        if (CharacterControl* alive = thug.Get()) {
          Trace(*alive, outcome.trace);
          allDown = allDown && alive->_state == AnimStates::DEATH;
        }
      }
      outcome.lost = player->_state == AnimStates::DEATH || player->_currentHealth <= 0;
      // If both sides fall in the same frame the fight is lost, so `won` and `lost` are never both
      // true. Neither is set when the time runs out.
      outcome.won = allDown && !outcome.lost;
    }
    return outcome;
  }

  // Runs until `done` holds, at most `seconds`; true if it did.
  template <typename Done>
  bool PlayUntil(Done done, float seconds) {
    return RunUntil(done, seconds);
  }
  template <typename T>
  T& Place(std::string_view resource, vec3 position) {
    return Make<T>(resource, position);
  }
  // GoogleTest leaves this pure virtual. Defining it lets a test create fights as plain objects,
  // several at once if need be. GoogleTest doesn't run such objects, so the set-up above is done
  // in the constructor.
  void TestBody() override {}
  World& scene() { return world; }
  GamePlayManager& manager() { return *level; }
  const LogCapture& logged() const { return log; }

  CharacterControl* player = nullptr;
  std::vector<Handle<CharacterControl>> thugs;
  Autopilot* autopilot = nullptr;

 private:
  // The player starts at the origin. The last place lies behind it, so only a fight with five
  // thugs has one at its back.
  static constexpr vec3 kPlaces[] = {
      {-1, 0, 4}, {1, 0, 6}, {0, 0, 8}, {-1.5f, 0, 10}, {1.5f, 0, -4}};

  // Folds the value in from its lowest byte up, so the result doesn't depend on the machine's byte
  // order. The unsigned multiplication is meant to wrap.
  static void Mix(std::uint64_t& hash, std::uint32_t value) {
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= (value >> (8 * byte)) & 0xffu;
      hash *= 1099511628211ull;
    }
  }
  static void Trace(CharacterControl& fighter, std::uint64_t& hash) {
    const vec3 position = fighter.transform().position();
    // The exact bits are hashed, so even a difference in a float's last bit changes the trace.
    Mix(hash, std::bit_cast<std::uint32_t>(position.x));
    Mix(hash, std::bit_cast<std::uint32_t>(position.y));
    Mix(hash, std::bit_cast<std::uint32_t>(position.z));
    Mix(hash, static_cast<std::uint32_t>(fighter._state));
    Mix(hash, std::bit_cast<std::uint32_t>(fighter._currentHealth));
  }
};

// Long enough for a slow player to finish five thugs.
constexpr float kFightLimit = 90;

TEST(AutopilotSkills, ThePresetsGrowInSkillAndAnUnknownNameIsReported) {
  const AutopilotSkill novice = AutopilotSkill::FromName("novice");
  const AutopilotSkill average = AutopilotSkill::FromName("average");
  const AutopilotSkill expert = AutopilotSkill::FromName("expert");
  EXPECT_GT(novice.reactionDelay, average.reactionDelay);
  EXPECT_GT(average.reactionDelay, expert.reactionDelay);
  EXPECT_LT(novice.guardRate, average.guardRate);
  EXPECT_LT(average.guardRate, expert.guardRate);
  EXPECT_LT(novice.comboUse, expert.comboUse);

  LogCapture log;
  const AutopilotSkill unknown = AutopilotSkill::FromName("grandmaster");
  // An unknown name falls back to the average preset under that preset's own name, not the one
  // asked for.
  EXPECT_EQ(unknown.name, "average");
  EXPECT_TRUE(log.ContainsError("[AutopilotSkill] unknown skill \"grandmaster\""));
  EXPECT_FALSE(AutopilotSkill::IsPreset("grandmaster"));
  EXPECT_TRUE(AutopilotSkill::IsPreset("expert"));
}

TEST(AutopilotPlays, AnAveragePlayerBeatsThreeThugsWhateverTheSeed) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    AutopilotFight fight(seed, "average", 3);
    const AutopilotFight::Outcome outcome = fight.Play(kFightLimit);
    EXPECT_TRUE(outcome.won) << "seed " << seed
                             << (outcome.lost ? ": the player went down" : ": out of time")
                             << " after " << outcome.seconds << " s";
  }
}

TEST(AutopilotPlays, ANoviceSometimesLosesAgainstFiveThugs) {
  int losses = 0;
  // Stops at the first loss, since one in twenty seeds is enough. A fight that runs out of time
  // doesn't count as one.
  for (std::uint64_t seed = 1; seed <= 20 && losses == 0; ++seed) {
    AutopilotFight fight(seed, "novice", 5);
    // A fighter of little health, so the fight hangs on the novice's play
    // rather than on how strong the shipped fighter is.
    fight.player->_currentHealth = fight.player->_maximumHealth = 25;
    losses += fight.Play(kFightLimit).lost ? 1 : 0;
  }
  EXPECT_GT(losses, 0);
}

TEST(AutopilotPlays, OneSeedPlaysOneFightFrameForFrame) {
  AutopilotFight first(7, "average", 3);
  AutopilotFight second(7, "average", 3);
  AutopilotFight other(8, "average", 3);
  // The first fight is played out before the second begins, so anything shared between the worlds
  // that the first had changed could show up as a different trace.
  const std::uint64_t trace = first.Play(30).trace;
  EXPECT_EQ(second.Play(30).trace, trace);
  EXPECT_NE(other.Play(30).trace, trace) << "another seed plays another fight";
}

TEST(AutopilotPlays, WithoutInputLayerOrPlayerThereIsNothingToPlay) {
  AutopilotFight fight(1, "average", 1);
  Autopilot& spare = fight.scene().CreateObject("Spare").AddComponent<Autopilot>();
  // The fighter offered here is a thug and not the player, so the controls are refused with an
  // error.
  EXPECT_FALSE(spare.TakeControls(*fight.thugs[0].Get()));
  EXPECT_TRUE(fight.logged().ContainsError("[Autopilot] "));
}

// A skill that always does the thing under test when it can.
AutopilotSkill Eager() {
  AutopilotSkill skill = AutopilotSkill::FromName("expert");
  skill.comboUse = 100;
  skill.guardRate = 100;
  return skill;
}

TEST(AutopilotPlays, AWeaponLyingNearerThanTheEnemyIsPickedUpAndSwung) {
  AutopilotFight fight(3, "average", 1);
  Weapons& bat = fight.Place<Weapons>("items/1BaseBallBat", {0, 0, 2});
  // Moved back from z = 4 to z = 7, so the bat at z = 2 is clearly the nearer goal.
  fight.thugs[0]->transform().SetPosition({0, 0, 7});
  const int usesLeft = bat._useCount;
  // ASSERT, because waiting for a blow with the bat makes no sense if it was never picked up.
  ASSERT_TRUE(fight.PlayUntil([&] { return bat._picked(); }, 6));
  EXPECT_TRUE(fight.PlayUntil([&] { return bat._useCount < usesLeft; }, 15))
      << "a blow landed with it";
}

TEST(AutopilotPlays, AWeaponItCannotReachIsGivenUpForTheFight) {
  AutopilotFight fight(3, "average", 1);
  // On top of the street's wall, nearer than the thug.
  Weapons& bat = fight.Place<Weapons>("items/1BaseBallBat", {-3.25f, 4.1f, 2});
  // Keeps the bat from falling off the wall to where the player could reach it.
  bat._myRigidBody->SetKinematic(true);
  CharacterControl& thug = *fight.thugs[0].Get();
  thug.transform().SetPosition({0, 0, 7});
  // Harm to the thug shows that the autopilot didn't stay below the wall trying for the bat.
  EXPECT_TRUE(fight.PlayUntil([&] { return thug._currentHealth < thug._maximumHealth; }, 20));
  EXPECT_FALSE(bat._picked());
}

// A player hit before its first input stays in its grace, and no enemy
// attacks it there, until it touches the controls.
TEST(AutopilotPlays, EverySkillTouchesTheControlsOfAPlayerWaitingForItsFirstInput) {
  for (const char* skill : {"novice", "average", "expert"}) {
    SCOPED_TRACE(skill);
    AutopilotFight fight(21, skill, 1);
    fight.thugs[0]->transform().SetPosition({0, 0, 30});  // out of sight
    PlayerControl& control = *fight.player->GetComponent<PlayerControl>();
    // Puts the player by hand into the state of waiting for its first input, with the grace
    // running.
    control._waitForInput = true;
    control.MakeInaktive(0.75f);
    EXPECT_TRUE(fight.PlayUntil([&] { return !control._waitForInput; }, 3));
    EXPECT_TRUE(fight.PlayUntil([&] { return !control._inactive; }, 1)) << "the grace is over";
  }
}

TEST(AutopilotPlays, APropNearerThanTheEnemyIsLiftedAndThrown) {
  AutopilotFight fight(3, Eager(), 1);
  BreakableObj& box = fight.Place<BreakableObj>("props/Box", {0, 0, 2});
  // The box must drop nothing when it breaks, or a banana or weapon could draw the autopilot away
  // from the thug.
  box._spawnBananaChance = 0;
  box._spawnWeapons.clear();
  fight.thugs[0]->transform().SetPosition({0, 0, 5});
  ASSERT_TRUE(fight.PlayUntil([&] { return fight.player->_lifting; }, 6));
  CharacterControl& thug = *fight.thugs[0].Get();
  EXPECT_TRUE(fight.PlayUntil([&] { return box.isBroken(); }, 6));
  EXPECT_LT(thug._currentHealth, thug._maximumHealth) << "thrown at the thug";
}

TEST(AutopilotPlays, AHurtPlayerWalksToABananaAndAHealthyOneLeavesIt) {
  for (const bool hurt : {true, false}) {
    AutopilotFight fight(3, "average", 1);
    fight.thugs[0]->transform().SetPosition({0, 0, 30});  // out of sight
    CharacterControl& me = *fight.player;
    // 30 % of full health is low enough that the autopilot should prefer the banana to the fight.
    if (hurt) me._currentHealth = me._maximumHealth * 0.3f;
    const float before = me._currentHealth;
    // The banana lands behind the player while the thug stands far up the street, so the two goals
    // pull in opposite directions and z tells which was chosen.
    fight.Place<Banana>("Banana", {0, -5, 0}).Spawn({1.5f, 0, -3}, 1);  // as a broken prop drops it
    // The result is ignored because the healthy case is expected to use up all six seconds.
    fight.PlayUntil([&] { return me._currentHealth > before; }, 6);
    if (hurt)
      EXPECT_GT(me._currentHealth, before) << "the banana was taken";
    else
      EXPECT_GT(me.transform().position().z, 1) << "it went for the thug up the street instead";
  }
}

TEST(AutopilotPlays, OnAClearStreetItWalksOnTowardTheFarEnd) {
  AutopilotFight fight(3, "average", 1);
  fight.scene().Destroy(fight.thugs[0]->gameObject());
  // The condition never holds, so this simply runs three seconds.
  fight.PlayUntil([] { return false; }, 3);
  EXPECT_GT(fight.player->transform().position().z, 4);
  EXPECT_EQ(fight.player->_direction, 1);
}

TEST(AutopilotPlays, APropStandingInItsWayIsWalkedRound) {
  AutopilotSkill leavesProps = AutopilotSkill::FromName("average");
  leavesProps.comboUse = 0;                        // never lifts it
  for (const float depth : {0.0f, 2.0f, -2.0f}) {  // mid-street, and by either kerb
    SCOPED_TRACE(depth);
    AutopilotFight fight(3, leavesProps, 1);
    fight.scene().Destroy(fight.thugs[0]->gameObject());
    fight.player->transform().SetPosition({depth, 0, 0});
    // Placed at the player's own x and two units ahead, so walking straight on would run into it.
    fight.Place<BreakableObj>("props/Box", {depth, 0, 2});
    fight.PlayUntil([] { return false; }, 4);
    // Beyond z = 4 the player is well past the box at z = 2. It gets one second more than on the
    // clear street, for the way round.
    EXPECT_GT(fight.player->transform().position().z, 4);
  }
}

TEST(AutopilotPlays, ABlowSeenComingIsGuarded) {
  AutopilotSkill patient = Eager();
  patient.aggression = 0;  // waits for the thug to strike first
  // With full guard rate and no aggression, the guard should come as an answer to the thug's blow.
  AutopilotFight fight(3, patient, 1);
  EXPECT_TRUE(fight.PlayUntil([&] { return fight.player->_state == AnimStates::DEFENCE; }, 20));
}

TEST(AutopilotPlays, ItFightsWithChainsCombosGrabsAndFlyingPowerAndRearAttacks) {
  struct Seen {
    bool now = false;
    int times = 0;
    void Note(bool on) {
      // Counts beginnings, not frames: a grab held for frames 10 to 14 adds one.
      if (on && !now) ++times;
      now = on;
    }
  };
  // Declared outside the loop, so the counts add up over all four fights and a move need not occur
  // in each.
  Seen grab, flying, rear, combo, power, chain;
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    // Five thugs, so that one starts behind the player, where a rear attack can be of use.
    AutopilotFight fight(seed, "average", 5);
    CharacterControl& me = *fight.player;
    // True when the current attack is an element of this set, found by testing whether its pointer
    // lies inside the set's array. An empty set reference or no current attack gives false.
    auto playing = [&](const AttackSetRef& set) {
      return set && me._currentAttackObject && me._currentAttackObject >= set->_attacks.data() &&
             me._currentAttackObject < set->_attacks.data() + set->_attacks.size();
    };
    fight.PlayUntil(
        [&] {
          grab.Note(me._state == AnimStates::GRAB);
          flying.Note(me._flyingAttack);
          rear.Note(me._backAttack);
          combo.Note(me._comboStarts);
          power.Note(me._state == AnimStates::ATTACK && playing(me._powerPunchs));
          chain.Note(me._state == AnimStates::ATTACK && me._comboInd > 1);
          // Never reports success, so each fight runs its full 40 seconds and later moves are
          // counted too.
          return false;
        },
        40);
  }
  EXPECT_GT(grab.times, 0);
  EXPECT_GT(flying.times, 0);
  EXPECT_GT(rear.times, 0);
  EXPECT_GT(combo.times, 0);
  EXPECT_GT(power.times, 0);
  EXPECT_GT(chain.times, 0);
}

}  // namespace
}  // namespace kf::test
