#pragma once
// How a screen comes to the front. Screens are drawn in their order under the
// canvas, so whatever opens (a popup, a banner, the hint pointer) moves in
// front of every screen opened before it. The fade and the dialogs stay in
// front of all of them: the fade covers a scene change, and a dialog holds
// the game until it is answered.
#include "platform/scene/Component.h"

namespace kf {

class GameObject;

// Marks a screen that stays in front of everything that opens after it.
class StaysInFront : public Component {
 public:
  using Component::Component;
};

// Moves `opened` in front of its siblings, behind those that stay in front.
void BringToFront(GameObject& opened);

}  // namespace kf
