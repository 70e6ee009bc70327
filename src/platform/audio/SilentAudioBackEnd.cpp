#include "platform/audio/SilentAudioBackEnd.h"

#include <cmath>

#include "platform/core/Time.h"

namespace kf {

VoiceId SilentAudioBackEnd::Start(const VoiceRequest& request, const Time& now) {
  if (!request.clip) return 0;
  const VoiceId voice = nextVoice_++;
  voices_.emplace(voice, Voice{request, Now(request.clock, now)});
  return voice;
}

void SilentAudioBackEnd::SetVolume(VoiceId voice, float volume) {
  if (auto found = voices_.find(voice); found != voices_.end()) found->second.request.volume = volume;
}

void SilentAudioBackEnd::SetLoop(VoiceId voice, bool loop, const Time& now) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  Voice& playing = found->second;
  // A loop that stops looping plays out its current round from where it is.
  if (playing.request.loop && !loop)
    playing.startTime = Now(playing.request.clock, now) - Position(voice, now);
  playing.request.loop = loop;
}

void SilentAudioBackEnd::Stop(VoiceId voice) { voices_.erase(voice); }

bool SilentAudioBackEnd::IsPlaying(VoiceId voice, const Time& now) const {
  const Voice* playing = Find(voice);
  if (!playing) return false;
  return playing->request.loop || Elapsed(*playing, now) < playing->request.clip->length;
}

float SilentAudioBackEnd::Position(VoiceId voice, const Time& now) const {
  if (!IsPlaying(voice, now)) return 0;
  const Voice& playing = *Find(voice);
  const double elapsed = Elapsed(playing, now);
  if (!playing.request.loop) return static_cast<float>(elapsed);
  return static_cast<float>(std::fmod(elapsed, static_cast<double>(playing.request.clip->length)));
}

float SilentAudioBackEnd::Gain(VoiceId voice) const {
  const Voice* playing = Find(voice);
  return playing ? playing->request.volume * playing->request.clip->volume : 0.0f;
}

const SilentAudioBackEnd::Voice* SilentAudioBackEnd::Find(VoiceId voice) const {
  const auto found = voices_.find(voice);
  return found == voices_.end() ? nullptr : &found->second;
}

double SilentAudioBackEnd::Now(AudioClock clock, const Time& now) {
  return clock == AudioClock::Game ? now.time : now.realtimeSinceStartup;
}

double SilentAudioBackEnd::Elapsed(const Voice& voice, const Time& now) const {
  return Now(voice.request.clock, now) - voice.startTime;
}

}  // namespace kf
