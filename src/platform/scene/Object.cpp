#include "platform/scene/Object.h"

#include <vector>

namespace kf {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

// Slot 0 is never used, so a default Handle is always empty.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
std::vector<std::uint32_t>& FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (free.empty()) {
    slot_ = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  Slot& slot = slots[slot_];
  slot.object = this;
  generation_ = ++slot.generation;
}

Object::~Object() {
  Slots()[slot_].object = nullptr;
  FreeSlots().push_back(slot_);
}

Object* detail::LookUpObject(std::uint32_t slot, std::uint32_t generation) {
  const auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const Slot& entry = slots[slot];
  return entry.generation == generation ? entry.object : nullptr;
}

}  // namespace kf
