#pragma once
// The headless runner works the level's menus as a player would: it finds a
// button by the handler it is wired to and presses it, which does nothing
// unless the button is shown and may be pressed.
#include <string_view>

namespace kf {

class Button;
class GameObject;
class World;

// The first button under `root` (hidden ones included) wired to `handler`; null when none is.
Button* ButtonWiredTo(GameObject& root, std::string_view handler);
// Presses the button wired to `handler` that is shown anywhere in `world`;
// false when none is shown or it cannot be pressed.
bool PressShownButton(World& world, std::string_view handler);

}  // namespace kf
