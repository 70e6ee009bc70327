/*
 * Keeps a list of started voices and makes no sound, answering every question about them from the
 * clock values passed in. Start stamps a voice with the present time on its request's clock, and
 * IsPlaying and Position measure from that stamp. Running out does not remove a voice, only Stop
 * does, so a finished voice still has a gain and counts in voiceCount until it is stopped.
 */
#include "platform/audio/SilentAudioBackEnd.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace kf {

// Room for the most voices a busy street makes heard at once (a blow's hit,
// voice and swish for every fighter), so that starting one allocates nothing.
constexpr std::size_t kVoiceRoom = 256;

SilentAudioBackEnd::SilentAudioBackEnd() { voices_.reserve(kVoiceRoom); }

// A request without a clip gets 0, which Find never matches because ids count up from 1. Refusing
// it here lets the other methods read the clip's length and volume without a check.
VoiceId SilentAudioBackEnd::Start(const VoiceRequest& request, const Time& now) {
  if (!request.clip) return 0;
  const VoiceId voice = nextVoice_++;
  voices_.push_back(Voice{voice, request, Now(request.clock, now)});
  return voice;
}

void SilentAudioBackEnd::SetVolume(VoiceId voice, float volume) {
  if (Voice* playing = Find(voice)) playing->request.volume = volume;
}

// Without the new start time, a voice that had looped past its clip's length would be finished at
// once. For a 2 s clip started at 10 and now at 15, Position gives 1, so the start becomes 14 and
// the voice ends at 16. Position has to be read while the loop flag is still set.
void SilentAudioBackEnd::SetLoop(VoiceId voice, bool loop, const Time& now) {
  Voice* playing = Find(voice);
  if (!playing) return;
  // A loop that stops looping plays out its current round from where it is.
  if (playing->request.loop && !loop)
    playing->startTime = Now(playing->request.clock, now) - Position(voice, now);
  playing->request.loop = loop;
}

void SilentAudioBackEnd::Stop(VoiceId voice) {
  // The pointer's distance from the front is the index. Erasing shifts the later voices down but
  // keeps the id order that Find searches by.
  if (const Voice* playing = Find(voice))
    voices_.erase(voices_.begin() + (playing - voices_.data()));
}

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

// A binary search for the first id not below the one asked for. Stopped voices leave gaps, so that
// id may be a later voice's and is compared before use. The pointer is good only until the next
// Start or Stop.
const SilentAudioBackEnd::Voice* SilentAudioBackEnd::Find(VoiceId voice) const {
  const auto found =
      std::lower_bound(voices_.begin(), voices_.end(), voice,
                       [](const Voice& playing, VoiceId id) { return playing.id < id; });
  return found != voices_.end() && found->id == voice ? &*found : nullptr;
}

SilentAudioBackEnd::Voice* SilentAudioBackEnd::Find(VoiceId voice) {
  return const_cast<Voice*>(static_cast<const SilentAudioBackEnd*>(this)->Find(voice));
}

double SilentAudioBackEnd::Now(AudioClock clock, const Time& now) {
  return clock == AudioClock::Game ? now.time : now.realtimeSinceStartup;
}

double SilentAudioBackEnd::Elapsed(const Voice& voice, const Time& now) const {
  return Now(voice.request.clock, now) - voice.startTime;
}

}  // namespace kf
