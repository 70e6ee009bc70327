#pragma once
// Vectors and rotations of the game: glm, with the few helpers the game needs.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kf {

using glm::quat;
using glm::vec2;
using glm::vec3;

// A rotation about the vertical axis, in degrees (the way a fighter's model turns).
quat YawRotation(float degrees);
// Euler angles in degrees, applied z, then x, then y (the engine's convention).
quat EulerRotation(vec3 degrees);
vec3 EulerAngles(const quat& rotation);

}  // namespace kf
