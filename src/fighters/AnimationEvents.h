#pragma once
// The receiver of a fighter's clip events, on the model child where the clips
// play. Each clip event names one of its operations; they forward to the
// fighter on the model's parent or show the fighter's effects where the model
// stands.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class CharacterControl;

class AnimationEvents : public Component, public AnimationEventReceiver {
 public:
  using Component::Component;

  Handle<CharacterControl> _characterControl;

  void Awake() override;
  void OnAnimationEvent(const AnimationEvent& event) override;

  // The events by name.
  void PlaySFX(std::string_view sound);
  void PlaySFXPrefix(std::string_view sound);
  void AddForce() {}  // authored on old clips; pushes come from the hits themselves
  void AttackLock();
  void ToIdle();
  void Check4Hit();
  void PickWeapon();
  void ThrowWeapon();
  void GrabHit();
  void GrabReaction();
  void Lifting();
  void Lifted();
  void LiftThrowed();
  void FireGun();
  void Drop();
  void ShowHitEffect(float height);
  void ShowDefendEffect(float height);
  void ShowDustEffectLand();
  void ShowDustEffectJump();

  // The names clip events may give, for the clip loader's check.
  static std::vector<std::string> OperationNames();

  // Deactivates the effect and activates it again at `position`, so that it
  // plays from its beginning even when it was already playing.
  static void RestartEffect(GameObject& effect, vec3 position);

 private:
  void Restart(const Handle<GameObject>& effect, float height);
  std::vector<std::string> unknownReported_;
};

}  // namespace kf
