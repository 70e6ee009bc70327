/*
 * Lets the autopilot fight whole battles against thugs and judges it by how they end. Each fight
 * is an object of its own: its constructor seeds the world, places the fighters and hands the
 * player to the autopilot, and Play then steps the frames until one side is down or time runs out.
 * On the way Play folds the fighters' positions, states and health into one hash, by which two
 * fights can be compared frame for frame. The tests vary the seed, the skill and the number of
 * thugs.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "fighters/Autopilot.h"
#include "fighters/FighterStreet.h"
#include "platform/input/Input.h"

namespace kf::test {
namespace {

// The test street with the player's fighter in the autopilot's hands and a
// row of thugs up the street that go for it, as the level sets them up.
class AutopilotFight : public FighterStreet {
 public:
  // won and lost are never both true; both false means that the time ran out.
  struct Outcome {
    bool won = false;   // every thug down, the player standing
    bool lost = false;  // the player down
    double seconds = 0;
    std::uint64_t trace = 0;  // positions and states of every fighter, every frame
  };

  // thugCount may be at most 5, the number of entries in kPlaces, as the index is not checked.
  AutopilotFight(std::uint64_t seed, std::string_view skill, int thugCount) {
    // Seeding comes before the spawning, so that random draws made while the fighters are set up
    // repeat with the seed too.
    world.random().Reseed(seed);
    level->_up = -3;
    level->_down = 3;
    level->_left = -20;
    level->_right = 40;
    Input::Create(world);
    player = &SpawnPlayer({0, 0, 0});
    for (int i = 0; i < thugCount; ++i) {
      CharacterControl& thug = SpawnEnemy(kPlaces[static_cast<std::size_t>(i)], 10);
      thug.GetComponent<EnemyControl>()->_playerCharacterControl = player;
      this->thugs.push_back(&thug);
    }
    autopilot = &world.CreateObject("Autopilot").AddComponent<Autopilot>();
    autopilot->_skill = AutopilotSkill::FromName(skill);
    EXPECT_TRUE(autopilot->TakeControls(*player));
  }

  // Counts the limit in frames of 1/60 s, so 90 s is at most 5400 frames, and stops after the
  // frame that decides the fight.
  Outcome Play(float limitSeconds) {
    Outcome outcome;
    outcome.trace = 14695981039346656037ull;
    const int frames = static_cast<int>(limitSeconds * 60);
    for (int frame = 0; frame < frames && !outcome.won && !outcome.lost; ++frame) {
      world.Frame(kFrame);
      outcome.seconds += kFrame;
      Trace(*player, outcome.trace);
      bool allDown = true;
      for (const Handle<CharacterControl>& thug : thugs) {
        // A thug whose object is gone gives null here: it counts as down and adds nothing more to
        // the trace.
        if (CharacterControl* alive = thug.Get()) {
          Trace(*alive, outcome.trace);
          allDown = allDown && alive->_state == AnimStates::DEATH;
        }
      }
      // The loss is settled first, so a frame in which the player and the last thug both fall is a
      // loss. Health at zero is enough, even before the state turns to DEATH.
      outcome.lost = player->_state == AnimStates::DEATH || player->_currentHealth <= 0;
      outcome.won = allDown && !outcome.lost;
    }
    return outcome;
  }

  // gtest demands a test body before the class can be created. The tests build it as a plain local
  // object, for which gtest runs no SetUp, hence the work in the constructor.
  void TestBody() override {}
  World& scene() { return world; }
  GamePlayManager& manager() { return *level; }
  const LogCapture& logged() const { return log; }

  CharacterControl* player = nullptr;
  std::vector<Handle<CharacterControl>> thugs;
  Autopilot* autopilot = nullptr;

 private:
  // The player starts at the origin: the first four thugs stand on one side of it, the fifth
  // behind at z = -4, so only a fight with five comes from both sides.
  static constexpr vec3 kPlaces[] = {{-1, 0, 4}, {1, 0, 6}, {0, 0, 8}, {-1.5f, 0, 10}, {1.5f, 0, -4}};

  // Hashes in the manner of FNV-1a, one byte at a time from the lowest, so the order of the values
  // matters as well as the values.
  static void Mix(std::uint64_t& hash, std::uint32_t value) {
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= (value >> (8 * byte)) & 0xffu;
      hash *= 1099511628211ull;
    }
  }
  // Takes the floats by their bits, without rounding: a difference in the last bit of one
  // coordinate already changes the trace.
  static void Trace(CharacterControl& fighter, std::uint64_t& hash) {
    const vec3 position = fighter.transform().position();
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
  // An unknown name still yields a usable skill, the average one, next to the error in the log.
  EXPECT_EQ(unknown.name, "average");
  EXPECT_TRUE(log.ContainsError("[AutopilotSkill] unknown skill \"grandmaster\""));
  EXPECT_FALSE(AutopilotSkill::IsPreset("grandmaster"));
  EXPECT_TRUE(AutopilotSkill::IsPreset("expert"));
}

TEST(AutopilotPlays, AnAveragePlayerBeatsThreeThugsWhateverTheSeed) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    AutopilotFight fight(seed, "average", 3);
    const AutopilotFight::Outcome outcome = fight.Play(kFightLimit);
    EXPECT_TRUE(outcome.won) << "seed " << seed << (outcome.lost ? ": the player went down" : ": out of time")
                             << " after " << outcome.seconds << " s";
  }
}

TEST(AutopilotPlays, ANoviceSometimesLosesAgainstFiveThugs) {
  int losses = 0;
  // Stops at the first loss; running out of time is not one. The test fails only if all twenty
  // seeds pass without a loss.
  for (std::uint64_t seed = 1; seed <= 20 && losses == 0; ++seed) {
    AutopilotFight fight(seed, "novice", 5);
    losses += fight.Play(kFightLimit).lost ? 1 : 0;
  }
  EXPECT_GT(losses, 0);
}

TEST(AutopilotPlays, OneSeedPlaysOneFightFrameForFrame) {
  AutopilotFight first(7, "average", 3);
  // All three worlds exist before the first one plays, so equal traces also require that one fight
  // leaves nothing behind that sways the next.
  AutopilotFight second(7, "average", 3);
  AutopilotFight other(8, "average", 3);
  const std::uint64_t trace = first.Play(30).trace;
  EXPECT_EQ(second.Play(30).trace, trace);
  EXPECT_NE(other.Play(30).trace, trace) << "another seed plays another fight";
}

TEST(AutopilotPlays, WithoutInputLayerOrPlayerThereIsNothingToPlay) {
  AutopilotFight fight(1, "average", 1);
  Autopilot& spare = fight.scene().CreateObject("Spare").AddComponent<Autopilot>();
  // The constructor has already made the input layer; the fighter handed over here is a thug, not
  // the player.
  EXPECT_FALSE(spare.TakeControls(*fight.thugs[0].Get()));
  EXPECT_TRUE(fight.logged().ContainsError("[Autopilot] "));
}

}  // namespace
}  // namespace kf::test
