#pragma once
// The pause menu's switch between the two stick layouts: its caption names
// the layout in use; a click flips it, stores it under "Dj" and plays
// "CharSelect". The play screen shows the new layout when it comes back.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;

class DynmJoyOnOff : public Component {
 public:
  using Component::Component;

  Handle<Text> _text;              // the caption
  std::vector<std::string> texts;  // caption per layout
  int _ind = 0;

  void OnClick();

  // `_text` is a path from the template's root; `texts` the two captions.
  void ReadFields(const Fields& fields);
  // Shows the stored layout's caption and wires the switch's own button.
  void Awake() override;

  static constexpr std::string_view kHandler = "DynmJoyOnOff";

 private:
  void ShowCaption();
};

}  // namespace kf
