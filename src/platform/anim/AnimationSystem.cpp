/*
 * Steps the registered animators by index through a list of plain pointers, so that animators may
 * join or leave in the middle of a pass.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace kf {

void AnimationSystem::Advance(float deltaTime) {
  if (hasGaps_) {
    std::erase(animators_, nullptr);
    hasGaps_ = false;
  }
  // Animators made by an event or hook during this pass start next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (animator && animator->isActiveAndEnabled() && !animator->IsBeingDestroyed())
      animator->Advance(deltaTime);
  }
}

void AnimationSystem::Add(Animator& animator) { animators_.push_back(&animator); }

void AnimationSystem::Remove(Animator& animator) {
  // Nulls the entry instead of erasing it, which keeps the indices of a running Advance valid; the
  // next pass drops the gaps.
  std::replace(animators_.begin(), animators_.end(), &animator, static_cast<Animator*>(nullptr));
  hasGaps_ = true;
}

}  // namespace kf
