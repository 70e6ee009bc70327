/*
 * Resolves the objects that a panel's fields name, and writes to widgets through handles, so that
 * a write through an empty handle falls through without effect.
 */
#include "screens/PanelWidgets.h"

#include <utility>

namespace kf::panel {

GameObject* RequiredObject(const Fields& fields, std::string_view key) {
  if (!fields.Has(key)) {
    fields.Error(key, "is missing: the panel needs it");
    return nullptr;
  }
  return fields.ObjectAt(key);  // logs a path that names nothing
}

void SetText(const Handle<Text>& widget, std::string text) {
  if (Text* shown = widget.Get()) shown->text = std::move(text);
}

void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* found = object.Get()) found->SetActive(shown);
}

}  // namespace kf::panel
