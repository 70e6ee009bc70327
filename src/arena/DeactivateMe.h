#pragma once
// Switches its object off `LifeTime` game seconds after each time it is shown;
// hiding it earlier cancels that, and showing it again starts a fresh life.
#include <string_view>

#include "platform/scene/Component.h"

namespace kf {

class Fields;

class DeactivateMe : public Component {
 public:
  using Component::Component;

  static constexpr std::string_view kDeactivate = "Deactivate";

  float LifeTime = 1;

  void ReadFields(const Fields& fields);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kf
