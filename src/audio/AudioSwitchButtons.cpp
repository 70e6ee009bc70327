/*
 * Flips a stored on/off switch at a click and makes the change heard. Awake loads the state and
 * hooks up the button; OnClickEvent then stores the new state, redraws the sprite and calls the
 * subclass's Apply. Storing has to come before Apply, because the players are not handed the value
 * but read the stored switch again.
 */
#include "audio/AudioSwitchButtons.h"

#include "audio/AudioSwitch.h"
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"

namespace kf {

constexpr std::string_view kConfirmSound = "CharSelect";

void ApplyMusicSwitch(const World& world, std::string_view caller) {
  if (GiveMeTheMusic* music = world.FindObjectOfType<GiveMeTheMusic>())
    music->ChangeVolumeImmediate();
  else
    Log::Error("[" + std::string(caller) + "] no music player in the scene");
}

// Confirms with a sound, which the switch itself silences when it turns effects off.
void ApplySoundSwitch(const World& world, std::string_view caller) {
  MakeNoise* noise = world.FindObjectOfType<MakeNoise>();
  // Only the audible change is lost here, since the callers have stored the new state already.
  if (!noise) {
    Log::Error("[" + std::string(caller) + "] no sound player in the scene");
    return;
  }
  noise->ChangeVolumeImmediate();
  noise->PlaySFX(kConfirmSound);
}

void SwitchButton::Awake() {
  _ind = AudioSwitch::Read(SwitchKey());
  ShowState();
  // The switch answers the clicks of the button it sits on.
  if (Button* button = GetComponent<Button>())
    button->AddListener(std::string(kClickHandler), [this] { OnClickEvent(); });
}

void SwitchButton::OnClickEvent() {
  _ind = _ind == 0 ? 1 : 0;
  AudioSwitch::Store(SwitchKey(), _ind == 1);
  ShowState();
  Apply();
}

void SwitchButton::ShowState() {
  Image* image = _image.Get();
  if (!image) return;
  // _ind serves directly as the index, so both sprites must be there before the lookup below.
  if (_sprites.size() < 2) {
    Log::Error("[" + std::string(ClassName()) + "] needs two sprites (off, on)");
    return;
  }
  image->sprite = _sprites[static_cast<std::size_t>(_ind)];
}

void SwitchButton::ReadFields(const Fields& fields) {
  // Without an "_image" field the Image is looked for on the button's own object. A field that
  // leads to no object leaves _image as it was.
  GameObject* holder = fields.Has("_image") ? fields.ObjectAt("_image") : &gameObject();
  if (holder) _image = holder->GetComponent<Image>();
  fields.Read("_sprites", _sprites);
}

std::string_view MusicOnOff::SwitchKey() const { return Config::PP_Music; }
void MusicOnOff::Apply() { ApplyMusicSwitch(world(), ClassName()); }

std::string_view SoundOnOff::SwitchKey() const { return Config::PP_Sound; }
void SoundOnOff::Apply() { ApplySoundSwitch(world(), ClassName()); }

}  // namespace kf
