#pragma once
// A clip as the runtime sees it: a length, whether it loops, the events it
// calls at given times and, optionally, the displacement it gives the model
// over one play (root motion). The pose itself is for the renderer.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace kf {

enum class EventArgumentKind { None, Float, Int, String };

// One authored moment of a clip: call `operation` on the receivers of the
// animated object, with an optional argument. An integer argument is readable
// as a float too, so "1" and "1.0" mean the same height.
struct AnimationEvent {
  std::string operation;
  float time = 0;  // seconds into the clip
  EventArgumentKind argumentKind = EventArgumentKind::None;
  float floatArgument = 0;
  int intArgument = 0;
  std::string stringArgument;
};

struct AnimationClip {
  std::string path;  // resource path, for messages
  float length = 1;  // seconds, above zero
  bool loop = false;
  std::vector<AnimationEvent> events;  // by time, authored order among equals
  std::optional<vec3> rootMotion;      // model-local displacement over one play
};

}  // namespace kf
