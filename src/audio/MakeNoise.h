#pragma once
// The sound-effect player: a small pool of audio sources under the main
// camera, and effects played by name. A source carries the name of the effect
// it plays; idle ones are named "Audio" again on the next frame.
#include <cstddef>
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
  // The index in _sources of the source to play `name` on; -1 for none.
  int ChooseSource(std::string_view name);
  void Play(std::size_t index, const AudioClips& effect);
  void AwaitIdleName(std::size_t index);

  // The sources that may bear a name other than the idle one: those that
  // played an effect since they were last found idle, and at first, all of
  // them (the template names them). Only these are looked at each frame, as
  // asking a source whether it still plays walks its sounds.
  std::vector<std::size_t> awaitingIdleName_;
};

}  // namespace kf
