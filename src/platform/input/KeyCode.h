#pragma once
// The keys of the touch controls: the arrow keys are the stick's four
// directions, the letter keys and space its buttons. The numbers are the
// classic key codes, so a desktop keyboard maps onto them one to one. Escape
// is the device's back key (the phone's back button, the desktop's Escape).
#include <array>

namespace kf {

enum class KeyCode : int {
  Escape = 27,  // back
  Space = 32,   // jump
  C = 99,       // grab
  Q = 113,      // ultimate
  V = 118,      // guard
  X = 120,      // kick
  Z = 122,      // punch
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
};

inline constexpr std::array<KeyCode, 11> kGameKeys = {
    KeyCode::Space,      KeyCode::C,         KeyCode::Q,       KeyCode::V,
    KeyCode::X,          KeyCode::Z,         KeyCode::UpArrow, KeyCode::DownArrow,
    KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::Escape,
};
inline constexpr int kKeyCount = static_cast<int>(kGameKeys.size());

// The key's place in kGameKeys, or -1 for a code the controls do not have.
constexpr int KeyIndex(KeyCode key) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kGameKeys[i] == key) return i;
  return -1;
}

}  // namespace kf
