#pragma once
// Two fighters on the test street, face to face one unit apart: the player
// at z = 0 facing +z, a thug at z = 1 facing −z, both with their dodges and
// the thug's guard turned off so that every blow lands unless a test says
// otherwise. Play has begun: the player no longer waits for its first input.
#include "fighters/FighterStreet.h"

namespace kf::test {

class Fight : public FighterStreet {
 protected:
  void SetUp() override {
    player = &SpawnPlayer({0, 0, 0});
    thug = &SpawnEnemy({0, 0, 1}, 100);
    playerControl()._eskivFreq = 0;
    enemy()._eskivFreq = 0;
    enemy()._defenceFreq = -1;       // "at most -1" never passes
    playerControl().WaitforInput();  // play has begun
    Frames(5);
  }

  PlayerControl& playerControl() { return *player->GetComponent<PlayerControl>(); }
  EnemyControl& enemy() { return *thug->GetComponent<EnemyControl>(); }

  // Waits until the fighter may start a move again, then presses.
  template <typename Press>
  bool PressWhenFree(CharacterControl& fighter, Press press, float seconds = 2) {
    const bool free = RunUntil(
        [&] {
          return !fighter._attackLock &&
                 (fighter._state == AnimStates::IDLE || fighter._state == AnimStates::ATTACK);
        },
        seconds);
    if (free) press();
    return free;
  }

  // Runs until the move in progress has made its hit check (its lock is released).
  bool FinishBlow(CharacterControl& fighter) {
    return RunUntil([&] { return !fighter._attackLock; }, 2);
  }

  // The index of `move` in `set`, or -1.
  static int IndexIn(const AttackSet& set, const AttackO* move) {
    for (std::size_t i = 0; i < set._attacks.size(); ++i)
      if (&set._attacks[i] == move) return static_cast<int>(i);
    return -1;
  }

  CharacterControl* player = nullptr;
  CharacterControl* thug = nullptr;
};

}  // namespace kf::test
