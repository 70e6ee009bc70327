/*
 * Builds rotations from angles in degrees and reads angles back through the rotation matrix.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace kf {

quat YawRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), vec3(0, 1, 0)); }

quat EulerRotation(vec3 degrees) {
  const vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, vec3(0, 1, 0)) * glm::angleAxis(r.x, vec3(1, 0, 0)) *
         glm::angleAxis(r.z, vec3(0, 0, 1));
}

vec3 EulerAngles(const quat& q) {
  // Inverse of EulerRotation (y * x * z), angles in [0, 360).
  const glm::mat3 m = glm::mat3_cast(q);
  // glm indexes the column first, so this entry is -sin x. The clamp below keeps a slight rounding
  // overshoot past 1 from making asin NaN.
  const float sx = -m[2][1];
  float x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = ±90 the y and z turns share one axis, so z is set to 0 and y carries both: (90, 30,
    // 10) reads back as about (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace kf
