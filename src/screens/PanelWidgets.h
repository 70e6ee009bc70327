#pragma once
// The outcome panels name their widgets by path from the panel's root. A
// reference that is not authored, names no object, or names an object without
// the widget is a content error: it is logged with the file and the field, the
// handle stays empty, and the panel leaves that piece alone.
#include <string>
#include <string_view>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Widgets.h"

namespace kf::panel {

// The object the field names, or null (with an error line).
GameObject* RequiredObject(const Fields& fields, std::string_view key);

template <typename T>
Handle<T> RequiredWidget(const Fields& fields, std::string_view key) {
  GameObject* object = RequiredObject(fields, key);
  if (!object) return {};
  T* widget = object->GetComponent<T>();
  if (!widget)
    fields.Error(key, "names \"" + object->name + "\", which lacks the widget the panel writes");
  return widget;
}

// Writing to a piece that is missing does nothing: it was reported when read.
void SetText(const Handle<Text>& widget, std::string text);
void SetShown(const Handle<GameObject>& object, bool shown);

}  // namespace kf::panel
