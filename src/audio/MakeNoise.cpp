/*
 * Plays named effects on a pool of sources made in Awake. PlaySFX looks up the effect,
 * ChooseSource finds a source for it, and Play writes the effect's name on the source's object and
 * starts a random clip. That object name is how ChooseSource recognises an effect already playing.
 * Update puts the idle name back once the source falls silent, checking only the indexes listed in
 * awaitingIdleName_.
 */
#include "audio/MakeNoise.h"

#include <algorithm>
#include <string>

#include "audio/AudioSourceCopies.h"
#include "audio/AudioSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "progression/Config.h"

namespace kf {

void MakeNoise::Awake() {
  if (_sourceCount < 1) {
    Log::Error("[MakeNoise] _sourceCount must be at least 1, not " + std::to_string(_sourceCount) +
               " — using 1");
    _sourceCount = 1;
  }
  // awaitingIdleName_ holds indexes into _sources, so the two lists are emptied and filled
  // together.
  _sources.clear();
  awaitingIdleName_.clear();
  awaitingIdleName_.reserve(static_cast<std::size_t>(_sourceCount));
  for (int i = 0; i < _sourceCount; ++i) {
    _sources.emplace_back(&CreateSourceCopy(*this, "MakeNoise", _sourceTemplate));
    awaitingIdleName_.push_back(static_cast<std::size_t>(i));
  }
}

void MakeNoise::Update() {
  std::erase_if(awaitingIdleName_, [this](std::size_t index) {
    AudioSource* source = index < _sources.size() ? _sources[index].Get() : nullptr;
    if (!source) return true;  // gone: nothing left to name
    if (source->isPlaying()) return false;
    if (std::string& name = source->gameObject().name; name != kIdleName) name = kIdleName;
    return true;
  });
}

void MakeNoise::AwaitIdleName(std::size_t index) {
  // Keeps each index in the list at most once, so it never outgrows the space reserved in Awake.
  if (std::find(awaitingIdleName_.begin(), awaitingIdleName_.end(), index) ==
      awaitingIdleName_.end())
    awaitingIdleName_.push_back(index);
}

void MakeNoise::PlaySFX(std::string_view name) {
  if (AudioSwitch::Read(Config::PP_Sound) == 0) return;
  for (const AudioClips& effect : AudioList) {
    if (effect.name != name) continue;
    if (const int index = ChooseSource(name); index >= 0)
      Play(static_cast<std::size_t>(index), effect);
  }
}

void MakeNoise::PlayVoice(std::string_view voicePrefix, std::string_view name) {
  PlaySFX(std::string(voicePrefix) + std::string(name));
}

// The first idle source, unless a source already playing this very effect
// comes before it (the effect restarts there); with every source busy, source 0
// takes the new sound over its current one.
int MakeNoise::ChooseSource(std::string_view name) {
  int first = -1;
  for (std::size_t i = 0; i < _sources.size(); ++i) {
    AudioSource* source = _sources[i].Get();
    if (!source) continue;
    const int index = static_cast<int>(i);
    // Sources that are gone are skipped, so the fallback is the first one still alive: with source
    // 0 gone and the others busy, 1 is returned.
    if (first < 0) first = index;
    if (!source->isPlaying()) return index;
    // The scan ends at the first match of either kind. With source 0 on another effect, 1 idle and
    // 2 playing this one, 1 is returned and 2 plays on.
    if (source->gameObject().name == name) {
      source->Stop();
      return index;
    }
  }
  if (first < 0) Log::Error("[MakeNoise] no audio sources left — effect dropped");
  return first;
}

void MakeNoise::Play(std::size_t index, const AudioClips& effect) {
  AudioSource& source = *_sources[index].Get();
  source.gameObject().name = effect.name;
  AwaitIdleName(index);
  source.SetVolume(effect.volume * sfxVolume *
                   static_cast<float>(AudioSwitch::Read(Config::PP_Sound)));
  source.SetLoop(effect.loop);
  const int pick = world().random().Range(0, static_cast<int>(effect.clip.size()));
  source.PlayOneShot(effect.clip[static_cast<std::size_t>(pick)]);
}

void MakeNoise::ChangeVolumeImmediate() {
  const float factor = static_cast<float>(AudioSwitch::Read(Config::PP_Sound));
  // Scales the present volume, so a factor of 1 changes nothing and 0 silences the source until
  // Play sets its volume anew.
  for (const Handle<AudioSource>& handle : _sources)
    if (AudioSource* source = handle.Get()) source->SetVolume(source->volume() * factor);
}

void MakeNoise::ReadFields(const Fields& fields) {
  fields.Read("_sourceTemplate", _sourceTemplate);
  fields.Read("_sourceCount", _sourceCount);
  if (fields.Has("AudioList")) AudioList = ReadAudioList(fields, "AudioList");
  fields.Read("sfxVolume", sfxVolume);
}

}  // namespace kf
