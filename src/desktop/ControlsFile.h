#pragma once
// The keyboard's bindings, read from controls.json in the data directory:
// each control names the keys (by their SDL names: "Z", "Left", "Space")
// that work it. The file is written with the defaults on the first run; an
// entry that names no control, or a key that does not exist, is logged by
// name and the control keeps its default keys.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace kf {

// What a key does: a key of the touch controls, or the pause button.
enum class Control {
  Punch,
  Kick,
  Jump,
  Guard,
  Grab,
  Ultimate,
  Up,
  Down,
  Left,
  Right,
  Back,
  Pause,
  Count
};
inline constexpr int kControlCount = static_cast<int>(Control::Count);

struct ControlInfo {
  std::string_view name;  // in controls.json
  KeyCode key;            // the touch control's key (Pause has none: it clicks the button)
  std::array<std::string_view, 2> defaults;
};

const ControlInfo& InfoOf(Control control);

struct KeyBindings {
  // SDL key codes per control.
  std::array<std::vector<int>, kControlCount> keys;
  // The control a key works, or Control::Count for none.
  Control ControlOf(int sdlKey) const;
};

KeyBindings DefaultBindings();
// Reads the file (writing the defaults first when there is none).
KeyBindings LoadBindings(const std::filesystem::path& file);
// The same from the file's text; problems are logged.
KeyBindings ParseBindings(std::string_view text);
std::string DefaultBindingsText();

}  // namespace kf
