#pragma once
// The play screen's on-screen stick, in the layout the player chose (0 fixed,
// 1 floating, stored under "Dj"): whenever the group is shown, only the
// chosen layout is.
#include <vector>

#include "platform/scene/Component.h"

namespace kf {

class Fields;

class JoystickSetup : public Component {
 public:
  using Component::Component;

  std::vector<Handle<GameObject>> _joysticks;  // one group per layout

  void ShowChosenLayout();
  void OnEnable() override { ShowChosenLayout(); }

  // `_joysticks` are paths from the component's object.
  void ReadFields(const Fields& fields);
};

}  // namespace kf
