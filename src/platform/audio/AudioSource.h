#pragma once
// A place sound comes from. It holds one clip for Play (which may loop) and any
// number of one-shots laid over it; volume applies to all of them at once.
// The active back end plays them (install a back end before sounds start).
#include <memory>
#include <vector>

#include "platform/audio/AudioBackEnd.h"
#include "platform/scene/Component.h"

namespace kf {

class AudioSource : public Component {
 public:
  explicit AudioSource(GameObject& owner);

  std::shared_ptr<const AudioClip> clip;
  // Real time unless the sound should slow and stop with the game.
  AudioClock clock = AudioClock::Real;

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped into 0..1, heard at once
  bool loop() const { return loop_; }
  void SetLoop(bool loop);  // for the clip of Play; one-shots never loop

  // Starts `clip` from its beginning, ending what Play started before.
  void Play();
  // Plays `oneShot` once over whatever is playing, at volume × `volumeScale`.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  // Ends the clip and every one-shot.
  void Stop();

  bool isPlaying() const;
  // Seconds into the clip of Play; 0 when it is not playing.
  float time() const;
  // Sounds heard now (the clip and one-shots), for mixers and tests.
  int playingVoiceCount() const;

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  bool Playing(VoiceId voice) const;
  void ForgetFinishedOneShots();

  float volume_ = 1;
  bool loop_ = false;
  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace kf
