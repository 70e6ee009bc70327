#pragma once
// Plays nothing but keeps time: each voice knows when it started on its clock
// and is playing until its clip's length has passed (or for ever while it loops).
#include <vector>

#include "platform/audio/AudioBackEnd.h"

namespace kf {

class SilentAudioBackEnd final : public AudioBackEnd {
 public:
  SilentAudioBackEnd();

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
    VoiceId id;
    VoiceRequest request;
    double startTime;  // on the voice's clock
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  static double Now(AudioClock clock, const Time& now);
  double Elapsed(const Voice& voice, const Time& now) const;

  // In the order of their ids (ids only grow); a vector, so that once it has
  // reached the most voices heard at once, starting one allocates nothing.
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
};

}  // namespace kf
