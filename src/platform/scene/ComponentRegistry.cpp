/*
 * Keeps one table for the whole program from type names to the functions that create a component
 * and read its fields.
 */
#include "platform/scene/ComponentRegistry.h"

#include <map>

namespace kf {
namespace {

struct Entry {
  ComponentRegistry::Create create;
  ComponentRegistry::ReadFields read;
};

std::map<std::string, Entry, std::less<>>& Entries() {
  // Built on first use, so types can register during static initialization in any file order.
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}

}  // namespace

void ComponentRegistry::Add(std::string typeName, Create create, ReadFields read) {
  // Registering a name again replaces its earlier entry.
  Entries()[std::move(typeName)] = {std::move(create), std::move(read)};
}

bool ComponentRegistry::Has(std::string_view typeName) { return Entries().contains(typeName); }

Component* ComponentRegistry::CreateOn(std::string_view typeName, GameObject& object) {
  const auto found = Entries().find(typeName);
  if (found == Entries().end()) return nullptr;
  return &found->second.create(object);
}

void ComponentRegistry::Read(std::string_view typeName, Component& component,
                             const Fields& fields) {
  const auto found = Entries().find(typeName);
  // An unregistered name or an empty read function is passed over silently.
  if (found != Entries().end() && found->second.read) found->second.read(component, fields);
}

}  // namespace kf
