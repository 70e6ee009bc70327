#pragma once
// Tunes an enemy template's fighting habits from its own AI level: how often
// it attacks, combos, grabs, guards, dodges and jumps, and what it may do.
// Runs once, when its enemy is created; templates without it keep their
// authored values.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class EnemyControl;
class Fields;

class EnemyLeveler : public Component {
 public:
  using Component::Component;

  Handle<EnemyControl> _enemyControl;
  int _level = 0;  // the template's own AI level, not the level played
  bool _boss = false;
  bool _sp = false;  // an enemy of a special boss arena (authored as "_SP")

  // Reads "_level", "_boss" and "_SP".
  void ReadFields(const Fields& fields);
  // Finds the enemy beside it and writes its habits.
  void Awake() override;

  // The table itself, for any enemy.
  static void Apply(EnemyControl& enemy, int level, bool boss, bool sp);
};

void RegisterEnemyLeveler();

}  // namespace kf
