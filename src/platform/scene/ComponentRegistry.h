#pragma once
// Component types that templates can name, with how each reads its fields.
// A type with `void ReadFields(const Fields&)` gets it called after its
// template's objects all exist and before any of them wakes.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace kf {

class ComponentRegistry {
 public:
  using Create = std::function<Component&(GameObject&)>;
  using ReadFields = std::function<void(Component&, const Fields&)>;

  static void Add(std::string typeName, Create create, ReadFields read);
  static bool Has(std::string_view typeName);
  // Adds a component of the named type to the object; null if none is registered.
  static Component* CreateOn(std::string_view typeName, GameObject& object);
  static void Read(std::string_view typeName, Component& component, const Fields& fields);
};

template <typename T>
void RegisterComponent(std::string typeName) {
  ComponentRegistry::Add(
      std::move(typeName),
      [](GameObject& object) -> Component& { return object.AddComponent<T>(); },
      [](Component& component, const Fields& fields) {
        if constexpr (requires(T & typed) { typed.ReadFields(fields); })
          static_cast<T&>(component).ReadFields(fields);
      });
}

}  // namespace kf
