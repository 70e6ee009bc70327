#include "audio/MakeNoise.h"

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
  _sources.clear();
  for (int i = 0; i < _sourceCount; ++i)
    _sources.emplace_back(&CreateSourceCopy(*this, "MakeNoise", _sourceTemplate));
}

void MakeNoise::Update() {
  for (const Handle<AudioSource>& handle : _sources) {
    AudioSource* source = handle.Get();
    if (!source || source->isPlaying()) continue;
    // Most sources rest between effects: their name is already the idle one.
    if (std::string& name = source->gameObject().name; name != kIdleName) name = kIdleName;
  }
}

void MakeNoise::PlaySFX(std::string_view name) {
  if (AudioSwitch::Read(Config::PP_Sound) == 0) return;
  for (const AudioClips& effect : AudioList) {
    if (effect.name != name) continue;
    if (AudioSource* source = ChooseSource(name)) Play(*source, effect);
  }
}

void MakeNoise::PlayVoice(std::string_view voicePrefix, std::string_view name) {
  PlaySFX(std::string(voicePrefix) + std::string(name));
}

// The first idle source, unless a source already playing this very effect
// comes before it (the effect restarts there); with every source busy, source 0
// takes the new sound over its current one.
AudioSource* MakeNoise::ChooseSource(std::string_view name) {
  AudioSource* first = nullptr;
  for (const Handle<AudioSource>& handle : _sources) {
    AudioSource* source = handle.Get();
    if (!source) continue;
    if (!first) first = source;
    if (!source->isPlaying()) return source;
    if (source->gameObject().name == name) {
      source->Stop();
      return source;
    }
  }
  if (!first) Log::Error("[MakeNoise] no audio sources left — effect dropped");
  return first;
}

void MakeNoise::Play(AudioSource& source, const AudioClips& effect) {
  source.gameObject().name = effect.name;
  source.SetVolume(effect.volume * sfxVolume *
                   static_cast<float>(AudioSwitch::Read(Config::PP_Sound)));
  source.SetLoop(effect.loop);
  const int pick = world().random().Range(0, static_cast<int>(effect.clip.size()));
  source.PlayOneShot(effect.clip[static_cast<std::size_t>(pick)]);
}

void MakeNoise::ChangeVolumeImmediate() {
  const float factor = static_cast<float>(AudioSwitch::Read(Config::PP_Sound));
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
