#pragma once
// A piece of behaviour on a GameObject. The world calls the hooks:
//   Awake      once, when its object is first active (at creation for most)
//   OnEnable   each time it becomes live (awake, enabled, object active)
//   Start      once, before its first Update
//   Update, LateUpdate   each frame while live
//   OnContactBegin/End   physics contacts of its object
//   OnApplicationPause   the app goes to or comes from the background
//   OnDisable, OnDestroy
// Delayed calls and timed sequences belong to the component and end with it.
#include <functional>
#include <string_view>

#include "platform/scene/Object.h"
#include "platform/schedule/Sequence.h"

namespace kf {

class GameObject;
class Transform;
class World;
struct Contact;

using Action = std::function<void()>;

class Component : public Object {
 public:
  explicit Component(GameObject& owner) : gameObject_(owner) {}
  ~Component() override = default;

  GameObject& gameObject() const { return gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Awake, enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  bool hasStarted() const { return started_; }

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInParent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Delayed calls by name on game time. The name identifies the call for
  // CancelInvoke and IsInvoking; pass a constant kept next to the operation.
  void Invoke(std::string_view name, float seconds, Action action);
  void InvokeRepeating(std::string_view name, float seconds, float rate, Action action);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Runs the sequence's first step now, inside this call, and the rest on
  // later frames. Several may run at once; they resume in start order.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class World;
  void RefreshLive();

  GameObject& gameObject_;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool live_ = false;
};

}  // namespace kf

#include "platform/scene/GameObject.h"

namespace kf {

template <typename T>
T* Component::GetComponent() const {
  return gameObject_.GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_.GetComponentInParent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_.GetComponentInChildren<T>(includeInactive);
}

}  // namespace kf
