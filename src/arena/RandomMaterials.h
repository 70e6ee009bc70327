#pragma once
// Gives the skinned mesh of its object one of a few materials at random when
// it is created, so that a crowd of the same thug does not look alike.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace kf {

class Fields;

class RandomMaterials : public Component {
 public:
  using Component::Component;

  std::vector<std::string> _materials;

  void ReadFields(const Fields& fields);
  void Awake() override;
};

}  // namespace kf
