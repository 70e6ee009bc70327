#pragma once
// Level numbers beyond the designed maps replay them: level 97 plays map 1,
// level 192 map 96. The loop index says how many times the maps came round.
namespace kf {

class LoopLevel {
 public:
  static bool IsLoopLevel(int level);
  // The designed map a level plays (the level itself up to the last map).
  static int GetBaseLevel(int level);
  // 0 for the first round of maps (and for 0 or below), 1 for the next.
  static int GetLoopIndex(int level);
};

}  // namespace kf
