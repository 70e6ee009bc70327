/*
 * Holds one clip pointer per controller slot and a single change count shared by all tables. A
 * successful Set stores the clip first and then raises the count, which makes clips remembered
 * under the old count stale.
 */
#include "platform/anim/ClipOverrides.h"

#include <atomic>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace kf {
namespace {

std::atomic<std::uint32_t> changeCount{0};

}  // namespace

std::uint32_t ClipOverrides::changes() { return changeCount.load(std::memory_order_relaxed); }

void ClipOverrides::NoteChange() { changeCount.fetch_add(1, std::memory_order_relaxed); }

ClipOverrides::ClipOverrides(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
  KF_ASSERT(controller_);
  // Sized from the same controller that FindSlot asks, so the slot's index fits this vector.
  clips_.resize(controller_->slots.size());
}

bool ClipOverrides::Set(std::string_view slot, std::shared_ptr<const AnimationClip> clip) {
  const int index = controller_->FindSlot(slot);
  if (index < 0) {
    Log::Error("[ClipOverrides] no clip slot \"" + std::string(slot) + "\" in " +
               controller_->path);
    return false;
  }
  clips_[index] = std::move(clip);
  NoteChange();
  return true;
}

const AnimationClip* ClipOverrides::Get(std::string_view slot) const {
  // An unknown name becomes -1, which AtSlot answers with null.
  return AtSlot(controller_->FindSlot(slot));
}

}  // namespace kf
