#pragma once
// Moves an object by an offset under its parent, as a hand in the editor would.
#include "platform/scene/Transform.h"

namespace kf::test {

inline void MoveBy(Transform& transform, vec3 offset) {
  transform.SetLocalPosition(transform.localPosition() + offset);
}

}  // namespace kf::test
