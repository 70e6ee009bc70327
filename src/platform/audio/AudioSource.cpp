/*
 * Plays one main clip and overlapping one-shots as voices of the active back end. Play,
 * PlayOneShot and Stop manage the voice ids, with 0 in main_ meaning no main voice, and the
 * queries ask the back end about those ids on the world's time. Finished one-shots stay listed
 * until the next PlayOneShot or Stop, so the list's size is not the number of sounds playing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace kf {

// More one-shots than a fighter lays over each other (hit, voice, swish), so
// playing one allocates nothing.
constexpr std::size_t kOneShotRoom = 8;

AudioSource::AudioSource(GameObject& owner) : Component(owner) { oneShots_.reserve(kOneShotRoom); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioBackEnd& backEnd = ActiveAudioBackEnd();
  if (main_) backEnd.SetVolume(main_, volume_);
  // Each shot keeps its own scale, not the product. A scale of 0.8 gives 0.4 at volume 0.5, and
  // 0.8 once the volume returns to 1.
  for (const OneShot& shot : oneShots_) backEnd.SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (main_) ActiveAudioBackEnd().SetLoop(main_, loop, world().time());
}

void AudioSource::Play() {
  AudioBackEnd& backEnd = ActiveAudioBackEnd();
  // The old main voice is stopped before the clip is checked, so Play restarts instead of
  // layering, and Play without a clip leaves silence on the main voice.
  if (main_) backEnd.Stop(main_);
  main_ = 0;
  if (!clip) {
    Log::Error("[AudioSource] " + gameObject().name + ": Play with no clip");
    return;
  }
  main_ = backEnd.Start({clip, volume_, loop_, clock}, world().time());
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Error("[AudioSource] " + gameObject().name + ": PlayOneShot with no clip");
    return;
  }
  // Pruning before the new shot is added frees places in the reserved list, which keeps it from
  // growing with every shot ever played.
  ForgetFinishedOneShots();
  volumeScale = std::max(0.0f, volumeScale);
  const VoiceId voice = ActiveAudioBackEnd().Start(
      {std::move(oneShot), volume_ * volumeScale, false, clock}, world().time());
  // An id of 0 is no voice, so there is nothing to track.
  if (voice) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
  AudioBackEnd& backEnd = ActiveAudioBackEnd();
  if (main_) backEnd.Stop(main_);
  main_ = 0;
  for (const OneShot& shot : oneShots_) backEnd.Stop(shot.voice);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return playingVoiceCount() > 0; }

float AudioSource::time() const {
  return Playing(main_) ? ActiveAudioBackEnd().Position(main_, world().time()) : 0.0f;
}

int AudioSource::playingVoiceCount() const {
  int count = Playing(main_) ? 1 : 0;
  for (const OneShot& shot : oneShots_) count += Playing(shot.voice) ? 1 : 0;
  return count;
}

bool AudioSource::Playing(VoiceId voice) const {
  // Id 0 is settled here without asking the back end, so callers may pass main_ unchecked.
  return voice && ActiveAudioBackEnd().IsPlaying(voice, world().time());
}

void AudioSource::ForgetFinishedOneShots() {
  AudioBackEnd& backEnd = ActiveAudioBackEnd();
  std::erase_if(oneShots_, [&](const OneShot& shot) {
    if (Playing(shot.voice)) return false;
    backEnd.Stop(shot.voice);  // lets the back end drop it
    return true;
  });
}

}  // namespace kf
