#pragma once
// Placement of an object: local position, rotation and scale under its parent,
// with world placement derived on demand. Children keep their sibling order.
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

  vec3 localPosition{0.0f};
  quat localRotation{1, 0, 0, 0};
  vec3 localScale{1.0f};

  vec3 position() const;
  void SetPosition(vec3 worldPosition);
  quat rotation() const;
  void SetRotation(quat worldRotation);
  vec3 lossyScale() const;

  vec3 localEulerAngles() const { return EulerAngles(localRotation); }
  void SetLocalEulerAngles(vec3 degrees) { localRotation = EulerRotation(degrees); }
  vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(vec3 degrees) { SetRotation(EulerRotation(degrees)); }

  vec3 forward() const { return rotation() * vec3(0, 0, 1); }
  vec3 right() const { return rotation() * vec3(1, 0, 0); }
  vec3 up() const { return rotation() * vec3(0, 1, 0); }

  vec3 TransformPoint(vec3 localPoint) const;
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

 private:
  friend class GameObject;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace kf
