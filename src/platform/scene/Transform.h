#pragma once
// Placement of an object: local position, rotation and scale under its parent,
// with world placement derived on demand and kept until this object or one of
// its parents moves. Children keep their sibling order.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace kf {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const vec3& localPosition() const { return localPosition_; }
  const quat& localRotation() const { return localRotation_; }
  const vec3& localScale() const { return localScale_; }
  // Writing the very value already held (most frames of a standing fighter)
  // leaves the kept world placements of this object and its children alone.
  void SetLocalPosition(vec3 position) { Write(localPosition_, position); }
  void SetLocalRotation(quat rotation) { Write(localRotation_, rotation); }
  void SetLocalScale(vec3 scale) { Write(localScale_, scale); }

  vec3 position() const { return parent_ ? WorldPlacement().position : localPosition_; }
  void SetPosition(vec3 worldPosition);
  quat rotation() const { return parent_ ? WorldPlacement().rotation : localRotation_; }
  void SetRotation(quat worldRotation);
  vec3 lossyScale() const { return parent_ ? WorldPlacement().scale : localScale_; }

  vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(EulerRotation(degrees)); }
  vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(vec3 degrees) { SetRotation(EulerRotation(degrees)); }

  vec3 forward() const { return rotation() * vec3(0, 0, 1); }
  vec3 right() const { return rotation() * vec3(1, 0, 0); }
  vec3 up() const { return rotation() * vec3(0, 1, 0); }

  vec3 TransformPoint(vec3 localPoint) const {
    const Placement& world = WorldPlacement();
    return world.position + world.rotation * (world.scale * localPoint);
  }
  vec3 InverseTransformPoint(vec3 worldPoint) const;
  vec3 TransformDirection(vec3 localDirection) const { return rotation() * localDirection; }

  Transform* parent() const { return parent_; }
  // With worldPositionStays the object keeps its world placement; otherwise its
  // local values are kept and it moves with the new parent.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Room for this many children, so that parenting under it later allocates nothing.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  Transform* Find(std::string_view childName) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  // Grows whenever this object's world placement may have changed: one of its
  // local values set, or a parent moved or changed. Whoever keeps something
  // worked out from the placement can tell at a glance that it still holds.
  std::uint32_t placementChanges() const { return placementChanges_; }
  // Grows whenever any object is given another parent, so that whoever keeps
  // something worked out from the hierarchy need not look at every object.
  static std::uint32_t parentChanges();
  // A counter, kept elsewhere (null for none), that grows whenever one of this
  // object's local values is set, it is given another parent, or a parent's
  // move lets go of its kept world placement: whoever watches many objects
  // reads one number instead of adding up their placementChanges(). A parent
  // moving again before this object's placement was read is not counted again
  // (walking every child of a moving fighter costs), so a watcher reads the
  // watched placements after each growth it sees. The owner of the counter
  // stops the watch before it goes.
  void WatchPlacement(std::uint32_t* counter) { placementWatch_ = counter; }
  const std::uint32_t* placementWatch() const { return placementWatch_; }

 private:
  struct Placement {
    vec3 position{0.0f};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1.0f};
  };
  // Composed from the root down, the parent's placement first and then this
  // object's local values, so a kept placement is the same to the bit as one
  // worked out afresh.
  const Placement& WorldPlacement() const {
    if (worldStale_) RefreshWorld();
    return world_;
  }
  void RefreshWorld() const;
  // A stale object's descendants are all stale too, so marking stops at the
  // first stale one.
  void WorldPlacementChanged() {
    ++placementChanges_;
    if (!worldStale_) MarkWorldStale();
  }
  void CountWatchedChange() {
    if (placementWatch_) ++*placementWatch_;
  }
  void MarkWorldStale();
  // Compared bit for bit, so 0 and -0 differ: a kept placement is always
  // the one worked out afresh.
  template <typename Value>
  void Write(Value& local, const Value& value) {
    if (std::memcmp(&local, &value, sizeof(Value)) == 0) return;
    local = value;
    CountWatchedChange();
    WorldPlacementChanged();
  }

  friend class GameObject;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  vec3 localPosition_{0.0f};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1.0f};
  mutable Placement world_;
  mutable bool worldStale_ = true;
  std::uint32_t placementChanges_ = 0;
  std::uint32_t* placementWatch_ = nullptr;
};

}  // namespace kf
