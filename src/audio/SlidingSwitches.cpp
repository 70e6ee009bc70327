/*
 * Slides a knob between two positions and flips the stored switch when it arrives. Awake works out
 * the positions and reads the state, Start places the knob, and Update moves it while switching is
 * set. isOn keeps the old state during the whole slide, which is why the start and end points are
 * derived from it.
 */
#include "audio/SlidingSwitches.h"

#include <algorithm>

#include "audio/AudioSwitch.h"
#include "audio/AudioSwitchButtons.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"

namespace kf {

float MusicController::t = 0;
float SoundController::t = 0;

void SlidingSwitch::Awake() {
  RectTransform* knob = handleTransform.Get();
  RectTransform* track = toggle.Get();
  if (knob && track) {
    handleSize = knob->sizeDelta.x;
    // The two positions mirror each other around 0: a track 200 wide, a knob of 60 and an offset
    // of 5 give 100 - 30 - 5 = 65 for on and -65 for off.
    onPosX = track->sizeDelta.x / 2 - handleSize / 2 - handleOffset;
    offPosX = -onPosX;
  } else {
    Log::Error("[" + std::string(ClassName()) + "] needs its track and knob");
  }
  isOn = AudioSwitch::Read(SwitchKey()) != 0;
}

void SlidingSwitch::Start() { PlaceKnob(isOn ? onPosX : offPosX); }

void SlidingSwitch::Update() {
  if (!switching) return;
  float& progress = SharedProgress();
  // At the default speed of 4 the slide takes about a quarter of a second.
  progress += speed * world().time().unscaledDeltaTime;
  const float from = isOn ? onPosX : offPosX;
  const float to = isOn ? offPosX : onPosX;
  // A long frame can carry the progress past 1, and the clamp stops the knob at its end position.
  PlaceKnob(from + (to - from) * std::clamp(progress, 0.0f, 1.0f));
  if (progress <= 1) return;
  progress = 0;
  switching = false;
  isOn = !isOn;
  // Stored first, because Apply makes the players read the switch again.
  AudioSwitch::Store(SwitchKey(), isOn);
  Apply();
}

void SlidingSwitch::PlaceKnob(float x) {
  if (RectTransform* knob = handleTransform.Get()) knob->anchoredPosition.x = x;
}

void SlidingSwitch::ReadFields(const Fields& fields) {
  if (fields.Has("toggle"))
    if (GameObject* track = fields.ObjectAt("toggle"))
      toggle = track->GetComponent<RectTransform>();
  if (fields.Has("handle"))
    if (GameObject* knob = fields.ObjectAt("handle"))
      handleTransform = knob->GetComponent<RectTransform>();
  fields.Read("handleOffset", handleOffset);
  fields.Read("speed", speed);
}

std::string_view MusicController::SwitchKey() const { return Config::PP_Music; }
void MusicController::Apply() { ApplyMusicSwitch(world(), ClassName()); }

std::string_view SoundController::SwitchKey() const { return Config::PP_Sound; }
void SoundController::Apply() { ApplySoundSwitch(world(), ClassName()); }

}  // namespace kf
