/*
 * Registers the audio components under the names that templates use. The game's own components go
 * through RegisterComponent, while the AudioSource gets a hand-written pair of functions: one adds
 * it to an object, the other fills it through ReadSource.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioSwitchButtons.h"
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "audio/SlidingSwitches.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"

namespace kf {
namespace {

// The engine's source: a clip from the catalogue, a volume and a loop flag.
void ReadSource(AudioSource& source, const Fields& fields) {
  std::string clip;
  if (fields.Read("clip", clip)) source.clip = AudioAssets::LoadClip(clip);
  // Each setting is applied only when its field was read, so an entry that leaves one out keeps
  // the value the source already has.
  float volume = source.volume();
  if (fields.Read("volume", volume)) source.SetVolume(volume);
  bool loop = source.loop();
  if (fields.Read("loop", loop)) source.SetLoop(loop);
  bool gameTime = false;
  // An explicit false selects the real clock, which differs from leaving the field out.
  if (fields.Read("followsGameTime", gameTime))
    source.clock = gameTime ? AudioClock::Game : AudioClock::Real;
}

}  // namespace

void RegisterAudioComponents() {
  ComponentRegistry::Add(
      "AudioSource",
      [](GameObject& object) -> Component& { return object.AddComponent<AudioSource>(); },
      [](Component& component, const Fields& fields) {
        // The cast relies on getting the component that the function above created.
        ReadSource(static_cast<AudioSource&>(component), fields);
      });
  RegisterComponent<MakeNoise>("MakeNoise");
  RegisterComponent<GiveMeTheMusic>("GiveMeTheMusic");
  RegisterComponent<MusicOnOff>("MusicOnOff");
  RegisterComponent<SoundOnOff>("SoundOnOff");
  RegisterComponent<MusicController>("MusicController");
  RegisterComponent<SoundController>("SoundController");
}

}  // namespace kf
