#pragma once
// A clip-slot override table: for some slots of one controller, the clip to
// play instead of the controller's own. Animators stack tables; the topmost
// table that fills a slot wins, so a fighter's own table sits over a shared
// one and taking a table away brings back what lay beneath it.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace kf {

class ClipOverrides {
 public:
  explicit ClipOverrides(std::shared_ptr<const AnimatorController> controller);

  // Puts `clip` into the slot (null empties it, letting lower tables show).
  // An unknown slot is logged and refused.
  bool Set(std::string_view slot, std::shared_ptr<const AnimationClip> clip);
  // The clip this table holds for the slot, or null.
  const AnimationClip* Get(std::string_view slot) const;
  // Read for every layer of every animator each frame.
  const AnimationClip* AtSlot(int slot) const {
    return slot >= 0 && slot < static_cast<int>(clips_.size()) ? clips_[slot].get() : nullptr;
  }

  const AnimatorController& controller() const { return *controller_; }

  // Grows whenever a slot of any table is filled or emptied, or any animator's
  // stack of tables changes: an animator that keeps the clip its state plays
  // can tell at a glance that it still holds.
  static std::uint32_t changes();
  static void NoteChange();

 private:
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<std::shared_ptr<const AnimationClip>> clips_;  // per slot of the controller
};

}  // namespace kf
