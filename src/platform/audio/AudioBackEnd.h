#pragma once
// What plays the sound. Sources start voices here and ask about them; the
// silent back end (headless runs, tests) only keeps time, a device back end
// mixes real samples. Calls carry the world's clocks, so a back end needs no
// clock of its own and one back end serves every world of the process.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace kf {

struct Time;

using VoiceId = std::uint64_t;  // 0 is no voice

// Sounds play on real time like a phone's audio, untouched by slow motion and
// pauses; a source may ask to follow game time instead.
enum class AudioClock { Real, Game };

struct VoiceRequest {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // the source's volume for this voice, 0..1
  bool loop = false;
  AudioClock clock = AudioClock::Real;
};

class AudioBackEnd {
 public:
  virtual ~AudioBackEnd() = default;
  virtual VoiceId Start(const VoiceRequest& request, const Time& now) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetLoop(VoiceId voice, bool loop, const Time& now) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // A voice plays until its clip's end, or on while it loops, or until stopped.
  virtual bool IsPlaying(VoiceId voice, const Time& now) const = 0;
  // Seconds into the clip (within the current loop); 0 for a voice that is not playing.
  virtual float Position(VoiceId voice, const Time& now) const = 0;
  // The level the voice is heard at: its volume times the clip's own.
  virtual float Gain(VoiceId voice) const = 0;
};

// The back end in use; the silent one until another is installed.
AudioBackEnd& ActiveAudioBackEnd();
// Installs a back end that the caller keeps alive; null returns to the silent one.
void UseAudioBackEnd(AudioBackEnd* backEnd);

}  // namespace kf
