#pragma once
// Plays nothing but keeps time: each voice knows when it started on its clock
// and is playing until its clip's length has passed (or for ever while it loops).
#include <map>

#include "platform/audio/AudioBackEnd.h"

namespace kf {

class SilentAudioBackEnd final : public AudioBackEnd {
 public:
  VoiceId Start(const VoiceRequest& request, const Time& now) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop, const Time& now) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice, const Time& now) const override;
  float Position(VoiceId voice, const Time& now) const override;
  float Gain(VoiceId voice) const override;

  int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    VoiceRequest request;
    double startTime;  // on the voice's clock
  };
  const Voice* Find(VoiceId voice) const;
  static double Now(AudioClock clock, const Time& now);
  double Elapsed(const Voice& voice, const Time& now) const;

  std::map<VoiceId, Voice> voices_;
  VoiceId nextVoice_ = 1;
};

}  // namespace kf
