#pragma once
// The skinned mesh of an animated object, as far as the game touches it: the
// material it is drawn with (by name; the front end draws it).
#include <string>

#include "platform/scene/Component.h"

namespace kf {

class SkinnedMeshRenderer : public Component {
 public:
  using Component::Component;
  std::string material;
};

}  // namespace kf
