#pragma once
// What the splash writes at every launch before anything reads it: the count
// of levels finished in this launch starts at 0, and sound, music and
// vibration are switched on unless the player has chosen already.
namespace kf {

struct FirstLaunchSettings {
  static void Write();
};

}  // namespace kf
