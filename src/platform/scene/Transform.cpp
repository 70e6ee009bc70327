/*
 * Keeps the links between parents and children and works out world placements lazily. A change to
 * a local value or a parent only marks placements stale down the tree; the next read refreshes
 * them up through the parents. World setters convert to local values and write those, so the local
 * ones remain the source of truth.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <atomic>

#include "platform/scene/GameObject.h"

namespace kf {
namespace {

// Relaxed order is enough: the number orders no other memory.
std::atomic<std::uint32_t> parentChangeCount{0};

}  // namespace

std::uint32_t Transform::parentChanges() {
  return parentChangeCount.load(std::memory_order_relaxed);
}

// With the parent at (10, 0, 0), turned 90 degrees about z and scaled by 2, local (1, 0, 0) is
// scaled to (2, 0, 0), turned to (0, 2, 0) and lands at (10, 2, 0).
void Transform::RefreshWorld() const {
  if (parent_) {
    const Placement& above = parent_->WorldPlacement();
    world_.position = above.position + above.rotation * (above.scale * localPosition_);
    world_.rotation = above.rotation * localRotation_;
    world_.scale = above.scale * localScale_;
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldStale_ = false;
}

// A local write raises both counters by two on a fresh object and by one on a stale one, so rely
// on growth, not on the amount.
void Transform::MarkWorldStale() {
  ++placementChanges_;  // a new parent: no local value was set
  CountWatchedChange();
  worldStale_ = true;
  for (Transform* child : children_) child->WorldPlacementChanged();
}

void Transform::SetPosition(vec3 worldPosition) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(quat worldRotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

// Undoes RefreshWorld's steps in reverse. An axis scaled to zero gives 0 instead of a division by
// zero.
vec3 Transform::InverseTransformPoint(vec3 worldPoint) const {
  const vec3 scale = lossyScale();
  const vec3 unrotated = glm::inverse(rotation()) * (worldPoint - position());
  auto safeDivide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDivide(unrotated.x, scale.x), safeDivide(unrotated.y, scale.y),
          safeDivide(unrotated.z, scale.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Parenting under one's own descendant would make a loop.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
  // Read before the links change, since afterwards these would follow the new parent.
  const vec3 worldPosition = position();
  const quat worldRotation = rotation();
  const vec3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  parentChangeCount.fetch_add(1, std::memory_order_relaxed);
  if (parent_) parent_->children_.push_back(this);
  // Needed even when the local values stay the same, because Write ignores an equal value.
  MarkWorldStale();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const vec3 parentScale = parent_ ? parent_->lossyScale() : vec3(1.0f);
    vec3 scale;
    // World scale 3 under a parent scaled by 2 becomes local 1.5; under 0 it stays 3.
    for (int axis = 0; axis < 3; ++axis)
      scale[axis] =
          parentScale[axis] == 0.0f ? worldScale[axis] : worldScale[axis] / parentScale[axis];
    SetLocalScale(scale);
  }
  owner_.HierarchyActivityMayHaveChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_)
    if (child->owner_.name == childName) return child;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // Counted without this object: with A, B, C, moving A to 1 gives B, A, C, and 3 is clamped to 2,
  // the end.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

// An object counts as its own child here.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace kf
