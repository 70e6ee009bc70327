/*
 * Keeps components in step with whether their object and all its ancestors are active. SetActive
 * compares that combined state before and after the change, and only a real difference is passed
 * down the tree. RefreshComponents then wakes components that have not been awake yet and
 * refreshes the rest.
 */
#include "platform/scene/GameObject.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace kf {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Read before the flag changes. Under an inactive parent it is false both before and after, so
  // nothing gets refreshed.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  HierarchyActivityMayHaveChanged(wasActive);
}

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  world_.physics().LayerChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  components_.push_back(std::move(component));
  // Drops the remembered GetComponent answer, perhaps a null for this very type, before Awake can
  // ask for it.
  ComponentsChanged();
  world_.Register(attached);
  // During a build awake_ stays false, so a later RefreshComponents makes the Awake call.
  if (!world_.IsBuilding() && activeInHierarchy()) {
    attached.awake_ = true;
    attached.Awake();
    attached.RefreshLive();
  }
}

void GameObject::HierarchyActivityMayHaveChanged(bool wasActive) {
  if (activeInHierarchy() == wasActive) return;
  RefreshComponents();
  // Children that are active themselves follow their parent.
  for (std::size_t i = 0; i < transform_.children().size(); ++i) {
    GameObject& child = transform_.children()[i]->gameObject();
    // A child switched off itself was inactive before and still is, so its whole subtree can be
    // skipped.
    if (child.activeSelf_) child.HierarchyActivityMayHaveChanged(wasActive);
  }
}

void GameObject::RefreshComponentsInTree() {
  RefreshComponents();
  for (std::size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().RefreshComponentsInTree();
}

void GameObject::RefreshComponents() {
  const bool active = activeInHierarchy();
  // Hooks may add components: walk by index.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.IsBeingDestroyed()) continue;
    if (active && !component.awake_) {
      // Set before the call, so a refresh started from inside Awake does not wake the component
      // twice.
      component.awake_ = true;
      component.Awake();
    }
    component.RefreshLive();
    // Deactivating an object ends the timed sequences of its components.
    if (!active) world_.scheduler().StopAll(component);
  }
}

}  // namespace kf
