#pragma once
// What an animator reports about the state a layer is playing.
#include <string_view>

namespace kf {

struct AnimatorStateInfo {
  std::string_view name;
  std::string_view tag;
  std::string_view layerName;
  int layer = 0;
  // Plays of the clip so far: 0.5 is half-way through the first, 1.25 a quarter
  // into the second loop. A clip that does not loop keeps counting past 1.
  float normalizedTime = 0;
  float length = 0;           // seconds of the clip in the state's slot
  std::string_view clipPath;  // resource path of that clip ("anim/clips/Punch1"), for the view
  float speed = 0;            // the state's rate this frame, parameter and animator speed included
  bool loop = false;
  bool mirror = false;

  // "Idle" or "Base.Idle" (layer name first) both name the Idle state of the base layer.
  bool IsName(std::string_view stateName) const {
    if (stateName == name) return true;
    return stateName.size() == layerName.size() + 1 + name.size() &&
           stateName.starts_with(layerName) && stateName[layerName.size()] == '.' &&
           stateName.ends_with(name);
  }
  bool IsTag(std::string_view stateTag) const { return !tag.empty() && stateTag == tag; }
};

}  // namespace kf
