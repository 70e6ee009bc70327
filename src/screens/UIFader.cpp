/*
 * Animates an image's opacity with a sequence that Fade starts and that steps once a frame. The
 * two share running_: Fade stops the sequence it names before starting another, and the sequence
 * clears it when it finishes.
 */
#include "screens/UIFader.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace kf {

void UIFader::ReadFields(const Fields& fields) {
  GameObject* object = fields.Has("img") ? fields.ObjectAt("img") : &gameObject();
  img = object ? object->GetComponent<Image>() : nullptr;
  if (!img) fields.Error("img", "names no Image — the fader cannot fade");
}

void UIFader::Fade(FADE direction, float fadeDuration, float StartDelay) {
  if (!img) return;
  if (running_) StopSequence(running_);
  // A finished fade-in left the object inactive, so it is shown again before the sequence starts.
  gameObject().SetActive(true);
  const bool fadingIn = direction == FADE::FadeIn;
  running_ = StartSequence(
      Animate(fadingIn ? 1.0f : 0.0f, fadingIn ? 0.0f : 1.0f, fadeDuration, StartDelay, fadingIn));
}

Sequence UIFader::Animate(float from, float to, float duration, float delay, bool hideAtEnd) {
  // Set before the delay, so a delayed fade-in keeps the screen covered while it waits.
  SetOpacity(from);
  if (delay > 0) co_await Wait(delay);
  const double startedAt = world().time().time;
  while (true) {
    const double elapsed = world().time().time - startedAt;
    // A duration of zero or less leaves here, ahead of the division, and jumps to the final
    // opacity.
    if (duration <= 0 || elapsed >= duration) break;
    SetOpacity(from + (to - from) * static_cast<float>(elapsed / duration));
    co_await NextFrame();
  }
  SetOpacity(to);
  running_ = 0;
  if (hideAtEnd) gameObject().SetActive(false);
}

void UIFader::SetOpacity(float opacity) {
  if (Image* image = img.Get()) image->color.a = std::clamp(opacity, 0.0f, 1.0f);
}

}  // namespace kf
