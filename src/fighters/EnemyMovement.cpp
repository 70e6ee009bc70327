// The enemy's walk: it faces the player and heads for its spot, a random
// standing distance short of the player on its own side and in line with the
// player's depth, or for a weapon it has claimed.
#include "arena/Weapons.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// Closer than this the enemy is at its destination.
constexpr float kArrived = 0.05f;
// A destination this close gives no direction to walk in.
constexpr float kNoDirection = 1e-5f;
// The walk plays backwards only when the destination lies this far behind the facing.
constexpr float kBehind = 0.01f;
// A claimed weapon not reached in this many seconds is given up.
constexpr double kClaimPatience = 5;

}  // namespace

void EnemyControl::Movement() {
  CharacterControl* fighter = _characterControl.Get();
  CharacterControl* player = Player();
  if (!fighter || !player) return;
  const vec3 position = transform().position();
  const vec3 target = player->transform().position();
  fighter->_direction = target.z <= position.z ? -1 : 1;

  if (ClaimedWeaponLying()) {
    const Weapons& weapon = *_gonnaPickWeapon.Get();
    if (world().time().time - claimedAt_ > kClaimPatience) {
      gaveUpOn_ = _gonnaPickWeapon;
      ReleaseClaim();
    } else if (glm::distance(position, target) <
               glm::distance(position, weapon.transform().position())) {
      ReleaseClaim();
    } else
      destinationPos = weapon.transform().position();
  } else {
    destinationPos = target + vec3(0, 0, -static_cast<float>(fighter->_direction) * _stopDistance);
    WeaponChecker();
  }

  const vec3 toDestination = destinationPos - position;
  const bool moving = glm::length(toDestination) > kArrived;
  fighter->LookatDirection();
  if (moving) {
    const float length = glm::length(toDestination);
    const vec3 unit = length > kNoDirection ? toDestination / length : vec3(0.0f);
    transform().SetPosition(position +
                            vec3(unit.x, 0, unit.z) * _moveSpeed * world().time().deltaTime);
  }
  float walk = 0;
  if (moving)
    walk = toDestination.z * static_cast<float>(fighter->_direction) < -kBehind ? -1.0f : 1.0f;
  fighter->SetAnimSpeed(walk);
}

}  // namespace kf
