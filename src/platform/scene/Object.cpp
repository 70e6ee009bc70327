/*
 * Gives each Object a table slot while it lives, and hands freed slots out again, latest first.
 */
#include "platform/scene/Object.h"

#include <vector>

namespace kf {

std::vector<detail::ObjectSlot> detail::objectSlots(1);  // slot 0 stays empty

namespace {

std::vector<std::uint32_t>& FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

}  // namespace

Object::Object() {
  auto& slots = detail::objectSlots;
  auto& free = FreeSlots();
  if (free.empty()) {
    slot_ = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  detail::ObjectSlot& slot = slots[slot_];
  slot.object = this;
  // Raised on each use: a slot's first object gets 1, the next 2, so a handle still holding 1
  // finds nothing.
  generation_ = ++slot.generation;
}

Object::~Object() {
  detail::objectSlots[slot_].object = nullptr;
  FreeSlots().push_back(slot_);
}

}  // namespace kf
