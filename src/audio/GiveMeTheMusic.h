#pragma once
// The music player: one source under the main camera and tracks played by
// name. A request for the track already playing, with the same clip, leaves it
// playing undisturbed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClips.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class AudioSource;
class Fields;

class GiveMeTheMusic : public Component {
 public:
  using Component::Component;

  static constexpr std::string_view kMenuTrack = "Menu";

  std::string _sourceTemplate = "audio/AudioSource";
  Handle<AudioSource> _source;
  std::vector<AudioClips> AudioList;
  float musicVolume = 0.75f;
  float currentSourceVolume = 0;
  std::shared_ptr<const AudioClip> _currentClip;
  bool _menu = false;  // the main menu's player starts the "Menu" track

  void PlayMusic(std::string_view name);
  // Source volume = the track's volume × the stored music switch.
  void ChangeVolumeImmediate();

  void ReadFields(const Fields& fields);
  void Awake() override;
  void Start() override;
};

}  // namespace kf
