#pragma once
// A sound as the game sees it: a name, how long it plays, its own recording
// level and whether it is made to loop. The samples are for a real back end.
#include <string>

namespace kf {

struct AudioClip {
  std::string name;
  float length = 0;   // seconds, above zero
  float volume = 1;   // the recording's own level, 0..1, applied under the source's volume
  bool loop = false;  // authored as a loop (music); a source decides whether it loops
};

}  // namespace kf
