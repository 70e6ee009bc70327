/*
 * Turns controls.json into lists of SDL key codes, one list per control, and finds the control for
 * a pressed key. LoadBindings reads the text and hands it to ParseBindings, which starts from the
 * defaults and replaces one control's list at a time, so a bad entry costs only itself. One table
 * supplies the names and default keys for reading and writing alike.
 */
#include "desktop/ControlsFile.h"

#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace kf {
namespace {

// Rows must stand in the order of the Control enum, since InfoOf and the binding lists use the
// enum value as the index. An empty default means there is no second key.
constexpr std::array<ControlInfo, kControlCount> kControls = {{
    {"punch", KeyCode::Z, {"Z", "J"}},
    {"kick", KeyCode::X, {"X", "K"}},
    {"jump", KeyCode::Space, {"Space", ""}},
    {"guard", KeyCode::V, {"V", "L"}},
    {"grab", KeyCode::C, {"C", "U"}},
    {"ultimate", KeyCode::Q, {"Q", "I"}},
    {"up", KeyCode::UpArrow, {"Up", "W"}},
    {"down", KeyCode::DownArrow, {"Down", "S"}},
    {"left", KeyCode::LeftArrow, {"Left", "A"}},
    {"right", KeyCode::RightArrow, {"Right", "D"}},
    {"back", KeyCode::Escape, {"Escape", ""}},
    {"pause", KeyCode::Escape, {"P", ""}},
}};

void Problem(const std::string& text) { Log::Error("[ControlsFile] " + text); }

int KeyNamed(std::string_view name) {
  return static_cast<int>(SDL_GetKeyFromName(std::string(name).c_str()));
}

}  // namespace

const ControlInfo& InfoOf(Control control) { return kControls[static_cast<int>(control)]; }

Control KeyBindings::ControlOf(int sdlKey) const {
  // If a key is listed under two controls, the earlier one in the enum wins: with Z under both
  // punch and kick, it punches.
  for (int control = 0; control < kControlCount; ++control)
    for (int key : keys[control])
      if (key == sdlKey) return static_cast<Control>(control);
  return Control::Count;
}

KeyBindings DefaultBindings() {
  KeyBindings bindings;
  for (int control = 0; control < kControlCount; ++control)
    for (std::string_view name : kControls[control].defaults)
      if (!name.empty()) bindings.keys[control].push_back(KeyNamed(name));
  return bindings;
}

std::string DefaultBindingsText() {
  // The ordered kind keeps the table's order in the file; plain json would sort the names.
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const ControlInfo& info : kControls) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (std::string_view name : info.defaults)
      if (!name.empty()) keys.push_back(std::string(name));
    document[std::string(info.name)] = keys;
  }
  return document.dump(2) + "\n";
}

KeyBindings ParseBindings(std::string_view text) {
  KeyBindings bindings = DefaultBindings();
  // With exceptions off, broken text gives a discarded value, which is not an object and so takes
  // the same way out below.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    Problem("controls.json is not a JSON object; the default keys are used");
    return bindings;
  }
  for (const auto& item : document.items()) {
    // Named copies: a lambda may not capture a structured binding in every compiler.
    const std::string& name = item.key();
    const nlohmann::json& value = item.value();
    const auto found = std::find_if(kControls.begin(), kControls.end(),
                                    [&](const ControlInfo& info) { return info.name == name; });
    if (found == kControls.end()) {
      Problem("controls.json names no control \"" + name + "\"");
      continue;
    }
    std::vector<int> keys;
    // One bad name rejects the whole list: punch given as Z and an unknown name keeps both its
    // defaults, Z and J.
    bool good = value.is_array() && !value.empty();
    for (const auto& key : value) {
      const int code = key.is_string() ? KeyNamed(key.get<std::string>()) : SDLK_UNKNOWN;
      if (code == SDLK_UNKNOWN) good = false;
      keys.push_back(code);
    }
    if (!good) {
      Problem("controls.json: \"" + name + "\" is not a list of key names; its default keys stay");
      continue;
    }
    // The new list replaces the defaults instead of adding to them: kick given only M no longer
    // answers to X or K.
    bindings.keys[found - kControls.begin()] = std::move(keys);
  }
  return bindings;
}

KeyBindings LoadBindings(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    std::ofstream out(file);
    out << DefaultBindingsText();
    if (!out) Problem("cannot write \"" + file.string() + "\"; the default keys are used");
    return DefaultBindings();
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseBindings(text.str());
}

}  // namespace kf
