/*
 * Finds the canvas to hang popups on by trying the level's hand first and whatever canvas the
 * scene holds second.
 */
#include "screens/RootScreen.h"

#include "level/GamePlayManager.h"
#include "level/HandPointer.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"

namespace kf {

Canvas* FindRootScreen(World& world) {
  if (const GamePlayManager* level = world.FindObjectOfType<GamePlayManager>())
    if (const HandPointer* hand = level->_handPointer.Get())
      if (Canvas* root = RootCanvas(hand->gameObject())) return root;
  // Also reached when a level exists but its hand is unset or has no canvas above it.
  if (const Canvas* any = world.FindObjectOfType<Canvas>()) return RootCanvas(any->gameObject());
  return nullptr;
}

}  // namespace kf
