/*
 * Turns a level number and two flags into an EnemyControl's fighting values. Awake finds the
 * control on its own object and passes it, with the fields that ReadFields filled, to Apply, which
 * picks one of three tables: special boss, boss or thug. The tables write the same set of habits,
 * so a habit added to one belongs in all three.
 */
#include "level/EnemyLeveler.h"

#include <algorithm>

#include "fighters/EnemyControl.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"

namespace kf {
namespace {

// The lower bound is applied last, so it would win if the bounds were ever crossed.
int Clamp(int x, int lo, int hi) { return std::max(lo, std::min(x, hi)); }
float Clamp(float x, float lo, float hi) { return std::max(lo, std::min(x, hi)); }

void ApplySpecialBoss(EnemyControl& enemy, int level) {
  // Level 0 gives 50, level 20 gives 70, and from level 30 on it stays at 80.
  enemy._attackFreq = Clamp(level + 50, 50, 80);
  enemy._combatRate = {0.1f, 0.4f};
  enemy._comboAttackFreq = Clamp(level + 5, 5, 50);
  enemy._grabFreq = Clamp(level + 10, 10, 40);
  enemy._defenceFreq = Clamp(level + 50, 50, 80);
  enemy._eskivFreq = enemy._avoidGrabFreq = enemy._defenceFreq;
  enemy._jumpAttackFreq = enemy._flyingAttackFreq = 5;
  enemy._flyingGrabFreq = Clamp(level + 5, 5, 15);
  enemy._canPickBanana = true;
}

void ApplyBoss(EnemyControl& enemy, int level) {
  enemy._attackFreq = Clamp(level + 40, 40, 70);
  enemy._combatRate = {0.2f, 0.5f};
  // No offset here: a level 0 boss has 0, and the value follows the level up to 30.
  enemy._comboAttackFreq = Clamp(level, 0, 30);
  enemy._grabFreq = Clamp(level + 5, 5, 20);
  enemy._defenceFreq = Clamp(level + 30, 30, 60);
  enemy._eskivFreq = enemy._avoidGrabFreq = enemy._defenceFreq;
  enemy._jumpAttackFreq = enemy._flyingAttackFreq = 5;
  enemy._flyingGrabFreq = 0;
  enemy._canPickBanana = false;
}

// A special arena's thug attacks and grabs in the air like a special one but
// keeps the ordinary pauses between attacks.
void ApplyThug(EnemyControl& enemy, int level, bool sp) {
  const float lv = static_cast<float>(level);
  enemy._attackFreq = sp ? Clamp(level + 50, 50, 80) : Clamp(level + 40, 40, 70);
  // Both ends shrink as the level rises: level 10 gives {0.3, 0.925}. The first has then reached
  // its floor; the second reaches 0.7 at level 40.
  enemy._combatRate = {Clamp(0.5f - 0.02f * lv, 0.3f, 0.5f),
                       Clamp(1.0f - 0.0075f * lv, 0.7f, 1.0f)};
  enemy._comboAttackFreq = 0;
  enemy._grabFreq = Clamp(level, 0, 15);
  enemy._defenceFreq = Clamp(level + 15, 15, 30);
  enemy._eskivFreq = Clamp(level + 10, 10, 25);
  enemy._avoidGrabFreq = Clamp(level, 0, 20);
  enemy._jumpAttackFreq = enemy._flyingAttackFreq = 15;
  enemy._flyingGrabFreq = sp ? Clamp(level + 5, 5, 15) : 0;
  enemy._canPickBanana = sp;
}

}  // namespace

void EnemyLeveler::ReadFields(const Fields& fields) {
  fields.Read("_level", _level);
  fields.Read("_boss", _boss);
  fields.Read("_SP", _sp);
}

void EnemyLeveler::Awake() {
  _enemyControl = GetComponent<EnemyControl>();
  if (!_enemyControl) {
    Log::Error("[EnemyLeveler] " + gameObject().name +
               ": no EnemyControl beside it — authored values kept");
    return;
  }
  Apply(*_enemyControl.Get(), _level, _boss, _sp);
}

void EnemyLeveler::Apply(EnemyControl& enemy, int level, bool boss, bool sp) {
  enemy._boss = boss;
  // The special flag alone does not make a boss: such an enemy goes to ApplyThug, which reads the
  // flag itself.
  if (boss && sp)
    ApplySpecialBoss(enemy, level);
  else if (boss)
    ApplyBoss(enemy, level);
  else
    ApplyThug(enemy, level, sp);
  enemy._canPickWeapon = enemy._canLift = enemy._canAttackWhilePlayerInAir = true;
}

void RegisterEnemyLeveler() { RegisterComponent<EnemyLeveler>("EnemyLeveler"); }

}  // namespace kf
