#pragma once
// One row of an upgrade panel: the stat's value, the next price, its bar and
// the buy button's object.
#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;

class UpgradeUI : public Component {
 public:
  using Component::Component;

  Handle<Text> Value;
  Handle<Text> Price;
  Handle<Image> Bar;
  Handle<GameObject> Btn;

  // Authored as paths from the template's root: "Value", "Price", "Bar", "Btn".
  void ReadFields(const Fields& fields);
  // The buy button on Btn, or null.
  Button* BuyButton() const;
};

}  // namespace kf
