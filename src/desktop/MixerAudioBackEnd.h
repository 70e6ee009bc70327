#pragma once
// The engine's audio sources heard through SDL2_mixer. What the game asks
// about its voices (playing, position, level) is answered by the same time
// keeping as the silent back end, so the game behaves exactly as it does
// headless; beside that each voice plays its clip's samples on a mixer
// channel. The samples are read once from content/audio/clips/NAME.wav; a
// clip without a file stays silent, with one log line naming it.
#include <array>
#include <string>
#include <unordered_map>

#include "platform/audio/SilentAudioBackEnd.h"

namespace kf {

class MixerAudioBackEnd final : public AudioBackEnd {
 public:
  static constexpr int kChannels = 32;  // voices heard at once

  MixerAudioBackEnd();
  ~MixerAudioBackEnd() override;
  MixerAudioBackEnd(const MixerAudioBackEnd&) = delete;
  MixerAudioBackEnd& operator=(const MixerAudioBackEnd&) = delete;

  // False when there is no sound device: the game then plays on in silence.
  bool open() const { return open_; }

  VoiceId Start(const VoiceRequest& request, const Time& now) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop, const Time& now) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice, const Time& now) const override;
  float Position(VoiceId voice, const Time& now) const override;
  float Gain(VoiceId voice) const override;

 private:
  void* Samples(const std::string& clipName);
  int ChannelOf(VoiceId voice) const;

  SilentAudioBackEnd timing_;
  bool open_ = false;
  std::unordered_map<std::string, void*> chunks_;  // Mix_Chunk*, null for a missing file
  std::array<VoiceId, kChannels> channelVoices_{};
  std::array<float, kChannels> clipVolumes_{};
};

}  // namespace kf
