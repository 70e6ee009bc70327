#pragma once
// The full-screen colour vignette: it fades in for the power-up and out after
// it, and in a special boss level stays on for the whole level, only changing
// its gradient.
#include "platform/anim/Gradient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class CanvasGroup;
class Fields;
class ImageEffectt;

class ColorEffectScript : public Component {
 public:
  using Component::Component;

  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kSpecialBossSpeed = 1.0f;
  static constexpr float kPowerUpSpeed = 1.6f;

  Handle<GameObject> _effectVignette;
  Handle<CanvasGroup> _canvasGroup;
  Handle<ImageEffectt> _imageEffectt;
  Gradient _specialBoss;
  Gradient _powerUp;
  bool _specialBossScene = false;

  void AwakeProc();
  void SpecialBossEffect();
  void PowerUpEffect();
  void DisableEffect();

  void ReadFields(const Fields& fields);

 private:
  void StartFade(float from, float to);
  Sequence Fade(float from, float to, float seconds);
  void SetLook(const Gradient& gradient, float speed);

  SequenceId fade_ = 0;
};

}  // namespace kf
