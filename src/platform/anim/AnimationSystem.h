#pragma once
// Advances every animator of the world once a frame, in creation order.
#include <vector>

namespace kf {

class Animator;

class AnimationSystem {
 public:
  AnimationSystem() = default;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // Every live animator: transitions, time, root motion, events, hooks.
  void Advance(float deltaTime);

  // Animators register themselves when made and leave when gone.
  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  std::vector<Animator*> animators_;  // creation order; null once gone
  bool hasGaps_ = false;
};

}  // namespace kf
