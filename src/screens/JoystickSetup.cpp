/*
 * Reads the list of stick layouts from the fields, then shows the one the stored choice names and
 * switches off the rest. ReadFields has to fill the list first, as an empty one leaves the stick
 * untouched.
 */
#include "screens/JoystickSetup.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"

namespace kf {

void JoystickSetup::ReadFields(const Fields& fields) {
  std::vector<std::string> paths;
  if (!fields.Read("_joysticks", paths) || paths.empty()) {
    fields.Error("_joysticks", "names no layout — the stick is shown as authored");
    return;
  }
  _joysticks.clear();
  for (const std::string& path : paths) {
    Transform* found = transform().Find(path);
    if (!found) fields.Error("_joysticks", "names \"" + path + "\", which is not there");
    // A path that is not found still takes its place as an empty handle, so the layouts after it
    // keep their stored numbers.
    _joysticks.push_back(found ? &found->gameObject() : nullptr);
  }
}

void JoystickSetup::ShowChosenLayout() {
  if (_joysticks.empty()) return;
  int chosen = DataFunctions::GetIntData(Config::PP_DynmJoy, 0);
  if (chosen < 0 || chosen >= static_cast<int>(_joysticks.size())) {
    Log::Error("[JoystickSetup] stored layout " + std::to_string(chosen) + " is not one of the " +
               std::to_string(_joysticks.size()) + " layouts — layout 0 shown");
    chosen = 0;
  }
  // Switching off comes first, so the chosen layout is the last one set.
  for (const Handle<GameObject>& layout : _joysticks)
    if (GameObject* shown = layout.Get()) shown->SetActive(false);
  if (GameObject* shown = _joysticks[chosen].Get()) shown->SetActive(true);
}

}  // namespace kf
