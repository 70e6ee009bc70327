#pragma once
// A named thing in the scene: a layer, an active flag, a Transform and its
// components. Objects are made by a World (CreateObject, Instantiate) and
// destroyed through it at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace kf {

class Component;
class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;

  int layer() const { return layer_; }
  // Set through here, so that the physics reads the object's boxes again only
  // when their layer changed.
  void SetLayer(int layer);

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  // The last kind asked for is remembered until a component comes or goes:
  // most callers ask one object for the same kind every frame.
  template <typename T>
  T* GetComponent() const {
    if (lookedUpType_ == &typeid(T)) return static_cast<T*>(lookedUp_);
    std::remove_const_t<T>* found = nullptr;
    for (const auto& component : components_)
      if ((found = dynamic_cast<std::remove_const_t<T>*>(component.get()))) break;
    lookedUpType_ = &typeid(T);
    lookedUp_ = found;
    return found;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : transform_.children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
    for (const Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Grows whenever a component is added to this object or leaves it, so that
  // whoever keeps something found among its components can tell it still holds.
  std::uint32_t componentChanges() const { return componentChanges_; }

 private:
  friend class Transform;
  friend class World;
  void Attach(std::unique_ptr<Component> component);
  // Brings components up to date after this object's activity in the
  // hierarchy may have changed (SetActive, SetParent, end of a build).
  void HierarchyActivityMayHaveChanged(bool wasActive);
  void RefreshComponents();
  void RefreshComponentsInTree();
  void ComponentsChanged() {
    lookedUpType_ = nullptr;
    ++componentChanges_;
  }

  World& world_;
  int layer_ = 0;
  Transform transform_;
  bool activeSelf_ = true;
  bool survivesSceneChange_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t componentChanges_ = 0;
  mutable const std::type_info* lookedUpType_ = nullptr;
  mutable void* lookedUp_ = nullptr;
};

}  // namespace kf

#include "platform/scene/Component.h"
