#pragma once
// Every sound and music loop of the clip catalogue (content/audio/Clips.json),
// made by synthesis from the clip's name: blows and falls are thumps and
// noise, swings are swept noise, voices are sung vowels (lower for the male
// fighters, higher for the "F" ones), pick-ups and buttons are chimes, and
// the music tracks are short looping tunes. The same name gives the same
// samples every time, so the committed WAV files can be checked.
#include <cstdint>
#include <string>
#include <vector>

namespace kf::soundgen {

inline constexpr int kEffectRate = 22050;
inline constexpr int kMusicRate = 16000;
inline constexpr float kMusicLoopSeconds = 8;

struct Sound {
  std::string name;  // the clip's name: content/audio/clips/NAME.wav
  int sampleRate = kEffectRate;
  std::vector<std::int16_t> samples;  // mono
};

struct ClipEntry {
  std::string name;
  float length = 0;
  bool loop = false;
};

Sound MakeSound(const ClipEntry& clip);
// The whole file: a 16-bit mono PCM WAV.
std::vector<std::uint8_t> WavBytes(const Sound& sound);

}  // namespace kf::soundgen
