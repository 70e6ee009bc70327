/*
 * Plays tracks by name on the single source made in Awake. PlayMusic keeps the chosen track's
 * level in currentSourceVolume, and ChangeVolumeImmediate multiplies it by the stored switch, so
 * music that is switched off is silenced by its volume and not stopped.
 */
#include "audio/GiveMeTheMusic.h"

#include "audio/AudioSourceCopies.h"
#include "audio/AudioSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "progression/Config.h"

namespace kf {

void GiveMeTheMusic::Awake() {
  _source = &CreateSourceCopy(*this, "GiveMeTheMusic", _sourceTemplate);
}

// On the first frame rather than inside Awake, so that a menu built in code
// (its list filled after creation) starts its music too.
void GiveMeTheMusic::Start() {
  if (_menu) PlayMusic(kMenuTrack);
}

void GiveMeTheMusic::PlayMusic(std::string_view name) {
  AudioSource* source = _source.Get();
  if (!source) return;
  for (const AudioClips& track : AudioList) {
    if (track.name != name) continue;
    const int pick = world().random().Range(0, static_cast<int>(track.clip.size()));
    const std::shared_ptr<const AudioClip>& chosen = track.clip[static_cast<std::size_t>(pick)];
    // The clip is drawn before this test, so for a track with several clips a repeated request may
    // draw another one and restart the music with it.
    if (source->clip == chosen && source->isPlaying()) return;
    source->Stop();
    // A track volume of 0.8 with the default musicVolume of 0.75 gives 0.6, which the switch then
    // turns into 0.6 or 0.
    currentSourceVolume = track.volume * musicVolume;
    source->SetLoop(track.loop);
    source->clip = chosen;
    _currentClip = chosen;
    ChangeVolumeImmediate();
    source->Play();
  }
}

void GiveMeTheMusic::ChangeVolumeImmediate() {
  if (AudioSource* source = _source.Get())
    source->SetVolume(currentSourceVolume *
                      static_cast<float>(AudioSwitch::Read(Config::PP_Music)));
}

void GiveMeTheMusic::ReadFields(const Fields& fields) {
  fields.Read("_sourceTemplate", _sourceTemplate);
  if (fields.Has("AudioList")) AudioList = ReadAudioList(fields, "AudioList");
  fields.Read("musicVolume", musicVolume);
  fields.Read("_menu", _menu);
}

}  // namespace kf
