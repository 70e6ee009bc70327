#pragma once
// The sound-effect player: a small pool of audio sources under the main
// camera, and effects played by name. A source carries the name of the effect
// it plays; idle ones are named "Audio" again each frame.
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClips.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class AudioSource;
class Fields;

class MakeNoise : public Component {
 public:
  using Component::Component;

  static constexpr std::string_view kIdleName = "Audio";
  static constexpr std::string_view kFemaleVoicePrefix = "F";

  std::string _sourceTemplate = "audio/AudioSource";
  std::vector<Handle<AudioSource>> _sources;
  int _sourceCount = 10;
  std::vector<AudioClips> AudioList;
  float sfxVolume = 1;

  void PlaySFX(std::string_view name);
  // A fighter's voice: its prefix ("F" for a female fighter, else empty)
  // followed by the effect's name.
  void PlayVoice(std::string_view voicePrefix, std::string_view name);
  // Applies the stored effects switch to every source at once.
  void ChangeVolumeImmediate();

  void ReadFields(const Fields& fields);
  void Awake() override;
  void Update() override;

 private:
  AudioSource* ChooseSource(std::string_view name);
  void Play(AudioSource& source, const AudioClips& effect);
};

}  // namespace kf
