#include "arena/ColorEffectScript.h"

#include <algorithm>

#include "arena/ImageEffectt.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"

namespace kf {

void ColorEffectScript::AwakeProc() {
  GameObject* vignette = _effectVignette.Get();
  if (!vignette) {
    Log::Error("[ColorEffectScript] no vignette — colour effects are off");
    return;
  }
  _canvasGroup = vignette->GetComponent<CanvasGroup>();
  _imageEffectt = vignette->GetComponent<ImageEffectt>();
  // The looks are switched in a fight; the effect has room for either from now on.
  if (ImageEffectt* effect = _imageEffectt.Get())
    effect->ColorTransition.ReserveKeys(std::max(_powerUp.keyCount(), _specialBoss.keyCount()));
}

void ColorEffectScript::SpecialBossEffect() {
  _specialBossScene = true;
  SetLook(_specialBoss, kSpecialBossSpeed);
  if (fade_) StopSequence(fade_);
  fade_ = 0;
  if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1;
  if (GameObject* vignette = _effectVignette.Get()) vignette->SetActive(true);
}

void ColorEffectScript::PowerUpEffect() {
  if (_specialBossScene) return;
  StartFade(0, 1);
  SetLook(_powerUp, kPowerUpSpeed);
}

void ColorEffectScript::DisableEffect() {
  if (_specialBossScene) {
    SetLook(_specialBoss, kSpecialBossSpeed);
    return;
  }
  // Game over and level end call this without a power-up too: a vignette that
  // is not showing must not flash up only to fade out.
  GameObject* vignette = _effectVignette.Get();
  if (vignette && vignette->activeSelf()) StartFade(1, 0);
}

void ColorEffectScript::SetLook(const Gradient& gradient, float speed) {
  if (ImageEffectt* effect = _imageEffectt.Get()) {
    effect->ColorTransition = gradient;
    effect->speed = speed;
  }
}

// A new fade takes over from one still running, so two never fight over the opacity.
void ColorEffectScript::StartFade(float from, float to) {
  if (fade_) StopSequence(fade_);
  fade_ = StartSequence(Fade(from, to, kFadeSeconds));
}

Sequence ColorEffectScript::Fade(float from, float to, float seconds) {
  if (GameObject* vignette = _effectVignette.Get()) vignette->SetActive(true);
  float progress = 0;
  while (progress < 1) {
    if (CanvasGroup* group = _canvasGroup.Get())
      group->alpha = from + std::clamp(progress, 0.0f, 1.0f) * (to - from);
    progress += world().time().deltaTime / seconds;
    co_await NextFrame();
  }
  if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = to;
  if (to == 0)
    if (GameObject* vignette = _effectVignette.Get()) vignette->SetActive(false);
  fade_ = 0;
}

void ColorEffectScript::ReadFields(const Fields& fields) {
  if (fields.Has("_effectVignette"))
    if (GameObject* vignette = fields.ObjectAt("_effectVignette")) _effectVignette = vignette;
  ReadGradient(fields, "_specialBoss", _specialBoss);
  ReadGradient(fields, "_powerUp", _powerUp);
  fields.Read("_specialBossScene", _specialBossScene);
}

}  // namespace kf
