#include "fighters/FighterComponents.h"

#include "fighters/AnimationEvents.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterColours.h"
#include "fighters/PlayerControl.h"
#include "fighters/StateHooks.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/scene/ComponentRegistry.h"

namespace kf {

void RegisterFighterComponents() {
  RegisterComponent<CharacterControl>("CharacterControl");
  RegisterComponent<PlayerControl>("PlayerControl");
  RegisterComponent<EnemyControl>("EnemyControl");
  RegisterComponent<AnimationEvents>("AnimationEvents");
  RegisterComponent<FighterColours>("FighterColours");
  // A fighter's clips name the receiver's operations; a misspelt one is told
  // when its clip loads rather than when the move is first played.
  AnimationAssets::AddEventOperations(AnimationEvents::OperationNames());
  RegisterFighterStateHooks();
}

}  // namespace kf
