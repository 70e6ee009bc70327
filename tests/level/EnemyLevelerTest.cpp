// An enemy template's fighting habits from its own AI level.
#include <gtest/gtest.h>

#include <memory>

#include "fighters/EnemyControl.h"
#include "fighters/FighterComponents.h"
#include "level/EnemyLeveler.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace kf::test {
namespace {

// A flat copy of the habits under test, so each table row can be written as one braced list.
struct Habits {
  int attack;
  vec2 combatRate;
  int combo, grab, defence, eskiv, avoidGrab, jumpAttack, flyingGrab;
  bool canPickBanana;
};

// The values are matched by position, and most are plain ints, so a changed order in Habits would
// still compile and mix them up.
Habits Read(const EnemyControl& enemy) {
  return {enemy._attackFreq,     enemy._combatRate,   enemy._comboAttackFreq, enemy._grabFreq,
          enemy._defenceFreq,    enemy._eskivFreq,    enemy._avoidGrabFreq,   enemy._jumpAttackFreq,
          enemy._flyingGrabFreq, enemy._canPickBanana};
}

TEST(EnemyLeveler, TheTableClampsEachHabitByKindAndLevel) {
  struct Case {
    int level;
    bool boss, sp;
    Habits expected;
  };
  // Most frequencies are a base plus the level, up to a cap. An arena boss attacks at 50 + 20 = 70
  // on level 20, while level 100 stops at 80. A thug's pauses shrink instead: on level 4 they are
  // 0.5 - 4 * 0.02 = 0.42 and 1.0 - 4 * 0.0075 = 0.97.
  const std::vector<Case> cases = {
      // Arena boss: from (50, 0.1–0.4, 5, 10, 50) up to (80, 50, 40, 80).
      {0, true, true, {50, {0.1f, 0.4f}, 5, 10, 50, 50, 50, 5, 5, true}},
      {20, true, true, {70, {0.1f, 0.4f}, 25, 30, 70, 70, 70, 5, 15, true}},
      {100, true, true, {80, {0.1f, 0.4f}, 50, 40, 80, 80, 80, 5, 15, true}},
      // Street boss.
      {0, true, false, {40, {0.2f, 0.5f}, 0, 5, 30, 30, 30, 5, 0, false}},
      {12, true, false, {52, {0.2f, 0.5f}, 12, 17, 42, 42, 42, 5, 0, false}},
      {100, true, false, {70, {0.2f, 0.5f}, 30, 20, 60, 60, 60, 5, 0, false}},
      // Thugs: the combat pauses shorten with the level down to (0.3, 0.7).
      {0, false, false, {40, {0.5f, 1.0f}, 0, 0, 15, 10, 0, 15, 0, false}},
      {10, false, false, {50, {0.3f, 0.925f}, 0, 10, 25, 20, 10, 15, 0, false}},
      {100, false, false, {70, {0.3f, 0.7f}, 0, 15, 30, 25, 20, 15, 0, false}},
      // An arena thug attacks and grabs in the air like the special ones, with a thug's pauses.
      {4, false, true, {54, {0.42f, 0.97f}, 0, 4, 19, 14, 4, 15, 9, true}},
  };
  for (const Case& c : cases) {
    // A new world per case, so no habit carries over from the row before.
    World world;
    EnemyControl& enemy = world.CreateObject("Enemy").AddComponent<EnemyControl>();
    EnemyLeveler::Apply(enemy, c.level, c.boss, c.sp);
    const Habits got = Read(enemy);
    SCOPED_TRACE(testing::Message() << "level " << c.level << " boss " << c.boss << " sp " << c.sp);
    EXPECT_EQ(enemy._boss, c.boss);
    EXPECT_EQ(got.attack, c.expected.attack);
    EXPECT_FLOAT_EQ(got.combatRate.x, c.expected.combatRate.x);
    EXPECT_FLOAT_EQ(got.combatRate.y, c.expected.combatRate.y);
    EXPECT_EQ(got.combo, c.expected.combo);
    EXPECT_EQ(got.grab, c.expected.grab);
    EXPECT_EQ(got.defence, c.expected.defence);
    EXPECT_EQ(got.eskiv, c.expected.eskiv);
    EXPECT_EQ(got.avoidGrab, c.expected.avoidGrab);
    EXPECT_EQ(got.jumpAttack, c.expected.jumpAttack);
    // The flying attack has no column of its own, since it gets the same value as the jump attack.
    EXPECT_EQ(enemy._flyingAttackFreq, c.expected.jumpAttack);
    EXPECT_EQ(got.flyingGrab, c.expected.flyingGrab);
    EXPECT_EQ(got.canPickBanana, c.expected.canPickBanana);
    // These three abilities are on in each row, whatever the kind and level.
    EXPECT_TRUE(enemy._canPickWeapon && enemy._canLift && enemy._canAttackWhilePlayerInAir);
  }
}

// Registers the component types first, because the template texts refer to them by their type
// names.
class EnemyLevelerTemplate : public testing::Test {
 protected:
  void SetUp() override {
    RegisterFighterComponents();
    RegisterEnemyLeveler();
  }
  // Gives null when the text does not parse. The template is kept in a member, so it outlives this
  // call; a second call replaces it.
  GameObject* Build(const std::string& text) {
    held_ = Template::Parse(text, "enemies/Test.json");
    return held_ ? Instantiate(world_, *held_) : nullptr;
  }
  World world_;
  std::unique_ptr<Template> held_;
};

// The authored values are chosen to differ from the result, so values left untouched would show.
TEST_F(EnemyLevelerTemplate, ItOverwritesTheAuthoredHabitsWhenTheEnemyIsCreated) {
  GameObject* enemy = Build(R"({"name": "Boss", "components": [
      {"type": "EnemyControl", "_attackFreq": 1, "_boss": false, "_canPickBanana": false},
      {"type": "EnemyLeveler", "_level": 3, "_boss": true, "_SP": true}]})");
  ASSERT_NE(enemy, nullptr);
  const EnemyControl& control = *enemy->GetComponent<EnemyControl>();
  EXPECT_TRUE(control._boss);
  // An arena boss on level 3: 50 + 3, in place of the authored 1.
  EXPECT_EQ(control._attackFreq, 53);
  EXPECT_TRUE(control._canPickBanana);
  EXPECT_TRUE(enemy->GetComponent<EnemyLeveler>()->_enemyControl.Is(&control));
}

TEST_F(EnemyLevelerTemplate, WithoutAnEnemyBesideItNothingIsWrittenAndItSaysSo) {
  LogCapture log;
  // The object is still created; the lack of an enemy costs only one error line, which names the
  // object.
  ASSERT_NE(Build(R"({"name": "Crate", "components": [{"type": "EnemyLeveler", "_level": 3}]})"),
            nullptr);
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{
                "[EnemyLeveler] Crate: no EnemyControl beside it — authored values kept"});
}

}  // namespace
}  // namespace kf::test
