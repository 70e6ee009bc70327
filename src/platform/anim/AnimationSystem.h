#pragma once
// Advances every animator once a frame (placeholder until the animation layer lands).
namespace kf {

class AnimationSystem {
 public:
  void Advance(float deltaTime);
};

}  // namespace kf
