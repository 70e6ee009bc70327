/*
 * Fills an upgrade row's handles from its authored paths; a key that is left out gives an empty
 * handle without an error, so users of a row have to check each handle.
 */
#include "progression/UpgradeUI.h"

#include "platform/scene/Fields.h"

namespace kf {

namespace {

template <typename T>
Handle<T> ComponentAt(const Fields& fields, std::string_view key) {
  if (!fields.Has(key)) return {};
  GameObject* object = fields.ObjectAt(key);
  if (!object) return {};
  T* component = object->GetComponent<T>();
  if (!component) fields.Error(key, "names an object without the widget this row needs");
  return component;
}

}  // namespace

void UpgradeUI::ReadFields(const Fields& fields) {
  Value = ComponentAt<Text>(fields, "Value");
  Price = ComponentAt<Text>(fields, "Price");
  Bar = ComponentAt<Image>(fields, "Bar");
  if (fields.Has("Btn")) Btn = fields.ObjectAt("Btn");
}

Button* UpgradeUI::BuyButton() const {
  GameObject* button = Btn.Get();
  // Looked up afresh on each call, and null both without an object and without a Button on it.
  return button ? button->GetComponent<Button>() : nullptr;
}

}  // namespace kf
