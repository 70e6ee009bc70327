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
#include <cstdint>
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
  // A component that does not override these leaves the world's per-frame
  // lists at their first call, so a frame only visits those that do work.
  virtual void Update() { LacksHook(Hook::Update); }
  virtual void LateUpdate() { LacksHook(Hook::LateUpdate); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class World;
  enum class Hook : std::uint8_t { Update = 1, LateUpdate = 2 };
  void RefreshLive();
  void LacksHook(Hook hook);
  bool Has(Hook hook) const { return (hooks_ & static_cast<std::uint8_t>(hook)) != 0; }

  GameObject& gameObject_;
  std::uint64_t serial_ = 0;  // creation order in its world
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool live_ = false;
  bool startQueued_ = false;
  bool retired_ = false;  // its OnDestroy has run; it leaves the world's lists
  std::uint8_t hooks_ =
      static_cast<std::uint8_t>(Hook::Update) | static_cast<std::uint8_t>(Hook::LateUpdate);
};

}  // namespace kf

#include "platform/scene/GameObject.h"

namespace kf {

// Read by nearly every Update, so kept inline.
inline Transform& Component::transform() const { return gameObject_.transform(); }
inline World& Component::world() const { return gameObject_.world(); }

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
