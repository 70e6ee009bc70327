// Ground distance, walking, turning, root motion, the blob shadow and the
// playable box.
#include <algorithm>

#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterScene.h"
#include "fighters/PlayerControl.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

constexpr vec3 kDown{0, -1, 0};
// The ground ray starts this far above the root, so a fighter standing on the
// ground reads this distance.
constexpr float kGroundRayLift = 0.2f;
constexpr float kGroundRayLength = 10;
// The shadow ray starts a hair above the root: a root resting on the ground
// may sit a rounding error inside it, and a ray that starts inside a box does
// not hit it.
constexpr float kShadowRayLift = 0.01f;
constexpr float kWalkDampTime = 0.05f;
constexpr float kRootMotionEpsilon = 1e-10f;
// Enemies that must stay in the stage keep this far from the scrolling limits.
constexpr float kEnemyStageMargin = 1;

float ClampBetween(float value, float a, float b) {
  return std::clamp(value, std::min(a, b), std::max(a, b));
}

}  // namespace

float CharacterControl::DistanceToGround() {
  RaycastHit hit;
  const vec3 rayStart = transform().position() + vec3(0, kGroundRayLift, 0);
  if (groundRay_.Cast(world().physics(), rayStart, kDown, kGroundRayLength,
                      LayerMask::Of(EnvironmentLayer), hit))
    return hit.distance;
  return 0;
}

void CharacterControl::Movement(vec3 axis) {
  if (CantMove()) return;
  const float step = _speed * _powerUpSpeedMultiplyer * world().time().deltaTime;
  // Pushing the stick up walks away from the camera, toward −x.
  transform().SetPosition(transform().position() + vec3(-axis.x, 0, axis.z) * step);
}

void CharacterControl::WalkAnimation(float value) {
  if (CantMove()) return;
  if (Animator* animator = _animator.Get())
    animator->SetFloat("Speed", value, kWalkDampTime, world().time().deltaTime);
}

void CharacterControl::LookatDirection() {
  if (CantRotate()) return;
  const float target = _direction == 1 ? 0.0f : 180.0f;
  _rot += (target - _rot) * std::clamp(_rotSpeed * world().time().deltaTime, 0.0f, 1.0f);
  if (GameObject* model = _model.Get()) model->transform().SetRotation(YawRotation(_rot));
}

void CharacterControl::ChangeDirection() {
  // Without a blow received there is no side to face.
  if (_attackDirection != 1 && _attackDirection != -1) return;
  _direction = -_attackDirection;
  _rot = _attackDirection == -1 ? 0.0f : 180.0f;
  if (GameObject* model = _model.Get()) model->transform().SetRotation(YawRotation(_rot));
}

// The clips move the model; the body follows on height and along the street,
// never across it.
void CharacterControl::ApplyRootMotion() {
  GameObject* model = _model.Get();
  if (!model) return;
  const vec3 offset = model->transform().localPosition();
  if (glm::dot(offset, offset) < kRootMotionEpsilon) return;
  model->transform().SetLocalPosition(vec3(0.0f));
  transform().SetPosition(transform().position() + vec3(0, offset.y, offset.z));
}

// The shadow is looked up once a frame and the root's place read once: the
// ray does not move the fighter, nor does placing its shadow.
void CharacterControl::ShadowFollow() {
  GameObject* shadow = _ShadowTransform.Get();
  if (!shadow) return;
  RaycastHit hit;
  const vec3 root = transform().position();
  const vec3 rayStart = root + vec3(0, kShadowRayLift, 0);
  if (!shadowRay_.Cast(world().physics(), rayStart, kDown, _rayDist + kShadowRayLift,
                       LayerMask::Of(EnvironmentLayer), hit))
    return;
  Transform& placed = shadow->transform();
  SetShadowPosition(placed, hit);
  SetShadowScale(placed, root.y - hit.point.y);
  if (_followTerrainRotation) SetShadowRotation(placed, hit.normal);
}

void CharacterControl::SetShadowPosition(Transform& shadow, const RaycastHit& ground) {
  shadow.SetPosition(ground.point + vec3(0, _yoffset, 0));
}

void CharacterControl::SetShadowScale(Transform& shadow, float height) {
  shadow.SetLocalScale(vec3(_blobShadowSize + height / _distanceScale));
}

void CharacterControl::SetShadowRotation(Transform& shadow, vec3 normal) {
  shadow.SetRotation(quat(vec3(0, 1, 0), glm::normalize(normal)));
}

void CharacterControl::ClampToBounds() {
  const FighterScene* scene = _gamePlayManager.Get();
  if (_dontRun || !scene) return;
  const StreetLimits limits = scene->Limits();
  if (!limits.keepsFightersInside) return;
  const StreetBounds& bounds = limits.bounds;
  vec3 position = transform().position();
  position.x = ClampBetween(position.x, bounds.up, bounds.down);
  if (_stayInStage) {
    const float margin = _playerControl ? 0.0f : kEnemyStageMargin;
    position.z = ClampBetween(position.z, bounds.left + margin, bounds.right - margin);
  } else if (_enemyControl) {
    // An enemy walks in from beyond the screen's edge; once it has come
    // within the street's reach, no blow or push puts it where the player
    // could never get at it.
    const StreetBounds& reach = limits.reach;
    const float low = reach.left + kEnemyStageMargin, high = reach.right - kEnemyStageMargin;
    if (position.z >= low && position.z <= high)
      cameWithinReach_ = true;
    else if (cameWithinReach_)
      position.z = ClampBetween(position.z, low, high);
  }
  if (position != transform().position()) transform().SetPosition(position);
}

}  // namespace kf
