#pragma once
// The level hand-off: what the main menu chose, carried into the level scene.
// Process lifetime, never stored.
#include <string>

namespace kf {

struct GlobalVariables {
  // Resource path of the chosen fighter's template; empty: the level's own default player.
  static inline std::string _player;
  // Level number to play; 0 while in the tutorial (the level then plays 1).
  static inline int _level = 0;
  static inline bool _tutorial = false;

  static void Reset() {
    _player.clear();
    _level = 0;
    _tutorial = false;
  }
};

}  // namespace kf
