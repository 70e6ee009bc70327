#include "screens/ScreenOrder.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace kf {

void BringToFront(GameObject& opened) {
  Transform& moved = opened.transform();
  const Transform* parent = moved.parent();
  if (!parent) return;
  // The place just after the last sibling that does not stay in front,
  // counted as if `opened` were already taken out.
  int place = 0;
  int index = 0;
  for (const Transform* sibling : parent->children()) {
    if (sibling == &moved) continue;
    ++index;
    if (!sibling->gameObject().GetComponent<StaysInFront>()) place = index;
  }
  moved.SetSiblingIndex(place);
}

}  // namespace kf
