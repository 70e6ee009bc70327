#include "platform/anim/AnimationSystem.h"

namespace kf {

void AnimationSystem::Advance(float) {}

}  // namespace kf
