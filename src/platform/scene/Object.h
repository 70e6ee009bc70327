#pragma once
// Every scene thing (an object or a component) has a slot in one process-wide
// table with a generation counter. A Handle remembers slot and generation, so it
// answers "gone" once its object is destroyed, even if the slot is reused.
#include <cassert>
#include <cstdint>
#include <vector>

namespace kf {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True from Destroy() on, though the object lives until the end of the frame.
  bool IsBeingDestroyed() const { return beingDestroyed_; }

 private:
  template <typename T>
  friend class Handle;
  friend class World;
  friend class GameObject;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  bool beingDestroyed_ = false;
};

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};
// The table itself. Looking up is inline: handles are followed many times a
// frame. Slot 0 is there from the start and never holds an object, and a
// slot's generation is above 0 once it has held one, so a default Handle is
// always empty without a test of its own. The table never shrinks and a handle
// only ever takes the slot of an object made, so every handle's slot is in it.
extern std::vector<ObjectSlot> objectSlots;
inline Object* LookUpObject(std::uint32_t slot, std::uint32_t generation) {
  assert(slot < objectSlots.size());
  const ObjectSlot& entry = objectSlots[slot];
  return entry.generation == generation ? entry.object : nullptr;
}
}  // namespace detail

// A checked reference across frames. Get() is null once the object is gone;
// an object destroyed this frame still answers until the frame ends, as the
// engine's objects do.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) {  // NOLINT: implicit on purpose, `target = fighter;`
    if (object) {
      slot_ = static_cast<const Object*>(object)->slot_;
      generation_ = static_cast<const Object*>(object)->generation_;
    }
  }
  T* Get() const { return static_cast<T*>(detail::LookUpObject(slot_, generation_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const {
    return slot_ == other.slot_ && generation_ == other.generation_;
  }
  bool Is(const T* object) const { return object && Get() == object; }
  void Reset() { slot_ = generation_ = 0; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace kf
