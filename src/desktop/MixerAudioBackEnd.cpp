/*
 * Plays voices on SDL_mixer channels while timing_ answers the game's questions about them. Start
 * registers each voice with timing_ first and returns its id even when no channel, device or file
 * is found, so such a failure changes only what is heard. channelVoices_ joins the two sides:
 * Start writes a slot, and ChannelOf searches the slots for later volume, loop and stop calls.
 */
#include "desktop/MixerAudioBackEnd.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

// The mixer adds its voices up without limiting: the sounds are made loud
// (a peak at 0.8), so the sum is halved to leave room for the music, a blow
// and a shout at once without clipping.
constexpr float kMasterGain = 0.5f;

// Maps 0..1 to the mixer's 0..128, clamping first: 0.5 gives 64, and 1.7 gives 128.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioBackEnd::MixerAudioBackEnd() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info(std::string("[MixerAudioBackEnd] no sound device, the game plays silent: ") +
              Mix_GetError());
    return;
  }
  // As many channels as the arrays have slots, so a channel number can index them directly.
  Mix_AllocateChannels(kChannels);
  Mix_MasterVolume(MixerVolume(kMasterGain));
  open_ = true;
}

MixerAudioBackEnd::~MixerAudioBackEnd() {
  if (open_) {
    // Channels are halted before their chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* MixerAudioBackEnd::Samples(const std::string& clipName) {
  // A null stored for a missing file is found here as well, so the file is tried and logged once.
  if (const auto found = chunks_.find(clipName); found != chunks_.end()) return found->second;
  const auto file = Resources::ContentRoot() / "audio" / "clips" / (clipName + ".wav");
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk)
    Log::Error("[MixerAudioBackEnd] no sound for \"" + clipName + "\" (" + file.string() + ")");
  chunks_.emplace(clipName, chunk);
  return chunk;
}

int MixerAudioBackEnd::ChannelOf(VoiceId voice) const {
  // Unused slots hold 0, so voice 0 must not be searched for. A slot also keeps its voice after
  // the sound ends, which is why Mix_Playing is asked too.
  if (voice == 0) return -1;
  for (int channel = 0; channel < kChannels; ++channel)
    if (channelVoices_[channel] == voice && Mix_Playing(channel)) return channel;
  return -1;
}

VoiceId MixerAudioBackEnd::Start(const VoiceRequest& request, const Time& now) {
  const VoiceId voice = timing_.Start(request, now);
  if (!open_ || !request.clip) return voice;
  auto* chunk = static_cast<Mix_Chunk*>(Samples(request.clip->name));
  if (!chunk) return voice;
  // With every channel busy the newest sound takes the oldest one's place.
  int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
  if (channel < 0) {
    // Over all channels. The voice that loses its channel loses its slot below, so later calls for
    // it no longer touch this channel.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      channel = Mix_PlayChannel(oldest, chunk, request.loop ? -1 : 0);
    }
  }
  if (channel < 0 || channel >= kChannels) return voice;
  channelVoices_[channel] = voice;
  // Kept because SetVolume receives only the voice's level: voice 0.5 on a clip of 0.8 plays at
  // 0.4, mixer volume 51.
  clipVolumes_[channel] = request.clip->volume;
  Mix_Volume(channel, MixerVolume(request.volume * request.clip->volume));
  return voice;
}

void MixerAudioBackEnd::SetVolume(VoiceId voice, float volume) {
  timing_.SetVolume(voice, volume);
  if (const int channel = ChannelOf(voice); channel >= 0)
    Mix_Volume(channel, MixerVolume(volume * clipVolumes_[channel]));
}

// A loop told to stop looping plays to the end of its current round.
void MixerAudioBackEnd::SetLoop(VoiceId voice, bool loop, const Time& now) {
  // Read before timing_ is told of the change, while the voice still counts as looping.
  const float position = timing_.Position(voice, now);
  timing_.SetLoop(voice, loop, now);
  const int channel = ChannelOf(voice);
  if (channel < 0 || loop) return;
  if (const Mix_Chunk* chunk = Mix_GetChunk(channel)) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Bytes divided by bytes per second: at 44100 Hz, stereo, 16 bits, that is 176400 a second, so
    // 352800 bytes last 2 s.
    const float seconds =
        float(chunk->alen) / float(frequency * channels * SDL_AUDIO_BITSIZE(format) / 8);
    // At position 5.5 in a 2 s clip, fmod gives 1.5 and the channel ends in 500 ms. At least 1 ms,
    // as 0 would set no expiry.
    Mix_ExpireChannel(
        channel, std::max(1, static_cast<int>((seconds - std::fmod(position, seconds)) * 1000)));
  }
}

void MixerAudioBackEnd::Stop(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
  timing_.Stop(voice);
}

bool MixerAudioBackEnd::IsPlaying(VoiceId voice, const Time& now) const {
  return timing_.IsPlaying(voice, now);
}

float MixerAudioBackEnd::Position(VoiceId voice, const Time& now) const {
  return timing_.Position(voice, now);
}

float MixerAudioBackEnd::Gain(VoiceId voice) const { return timing_.Gain(voice); }

}  // namespace kf
