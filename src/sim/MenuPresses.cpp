/*
 * Looks buttons up by comparing their onClick text with a handler name, under one object or across
 * the world.
 */
#include "sim/MenuPresses.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"

namespace kf {

Button* ButtonWiredTo(GameObject& root, std::string_view handler) {
  std::vector<Button*> buttons;
  root.GetComponentsInChildren(buttons, true);
  for (Button* button : buttons)
    if (button->onClick == handler) return button;
  return nullptr;
}

bool PressShownButton(World& world, std::string_view handler) {
  std::vector<Button*> shown;
  world.FindObjectsOfType(shown);
  // Buttons may share a handler: one whose Click fails is passed over, and the first success ends
  // the search.
  for (Button* button : shown)
    if (button->onClick == handler && button->Click()) return true;
  return false;
}

}  // namespace kf
