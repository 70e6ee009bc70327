#pragma once
// Keeps the pairs of boxes that touch, turns each change from one step to the
// next into a begin or end notice for both sides, and hands the notices to the
// components of the objects that own the two bodies.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace kf {

class BoxCollider;
class GameObject;

struct TouchingPair {
  std::uint64_t key = 0;  // the two colliders' serial numbers, lower first
  BoxCollider* first = nullptr;
  BoxCollider* second = nullptr;
  GameObject* firstOwner = nullptr;  // the object of the first's body, else its own
  GameObject* secondOwner = nullptr;
  vec3 relativeVelocity{0.0f};  // the second's velocity minus the first's
  vec3 point{0.0f};
};

class ContactTracker {
 public:
  ContactTracker();

  // `touching` holds this step's pairs sorted by key; afterwards it holds the
  // previous step's (kept for its storage).
  void Update(std::vector<TouchingPair>& touching);
  // The collider stopped taking part (disabled, deactivated, destroyed): its
  // contacts end now.
  void EndContactsOf(const BoxCollider& collider);
  // Delivers the notices queued since the last call, in the order they arose.
  void Dispatch();

 private:
  struct Notice {
    bool begin = false;
    Handle<GameObject> recipient;
    Handle<BoxCollider> other;
    int otherLayer = 0;
    vec3 relativeVelocity{0.0f};
    vec3 point{0.0f};
  };
  void Queue(bool begin, const TouchingPair& pair);

  void KeepKeys();

  std::vector<TouchingPair> current_;
  // The keys of current_, side by side: a step compares the keys alone, and
  // seldom needs a whole pair (64 bytes) from the last step.
  std::vector<std::uint64_t> currentKeys_;
  std::vector<Notice> pending_;
};

}  // namespace kf
