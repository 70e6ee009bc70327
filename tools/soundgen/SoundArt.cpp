/*
 * Turns a clip's name and length into samples, and samples into the bytes of a WAV file. MakeSound
 * sizes a float buffer, Synthesise picks one generator by looking for words in the name, and that
 * generator fills the whole buffer at whatever level suits it; MakeSound then scales the result to
 * a common peak. WavBytes is a separate last step that needs only the finished Sound. Generators
 * that use noise draw from one Noise seeded per clip, so an added, dropped or reordered Next call
 * changes the samples after it.
 */
#include "SoundArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace kf::soundgen {
namespace {

constexpr float kTau = 6.28318530718f;

// A fixed noise source per sound, seeded by its name.
struct Noise {
  std::uint32_t state;
  explicit Noise(std::string_view name) : state(2166136261u) {
    // An FNV-1a hash. The cast keeps a byte above 127 from being sign-extended, which would make
    // the seed depend on the platform's char.
    for (char c : name) state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  // One xorshift32 step, scaled from the full 32-bit range to -1..1: a state of 2147483648 gives
  // 0.
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

bool Has(std::string_view name, std::string_view part) {
  return name.find(part) != std::string_view::npos;
}

// A female voice: the fighters' voice lines exist twice, "sfx_FHurt1" beside "sfx_Hurt1".
bool Female(std::string_view name) { return name.starts_with("sfx_F"); }

float Envelope(float t, float length, float attack) {
  const float in = std::min(1.0f, t / attack);
  const float out = std::clamp((length - t) / std::max(0.02f, length * 0.4f), 0.0f, 1.0f);
  return in * out;
}

// A sine that drops from about 130 Hz to 70 Hz, a short crack and a low rumble. `weight` stretches
// only the sine: its decay rate is 18 / weight, so 2.0 gives 9 per second and 0.6 gives 30.
void Impact(std::vector<float>& out, int rate, float weight, Noise& noise) {
  float low = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    low += (noise.Next() - low) * 0.08f;
    const float thump =
        std::sin(kTau * (70 + 60 * std::exp(-t * 20)) * t) * std::exp(-t * (18 / weight));
    const float crack = noise.Next() * std::exp(-t * 45);
    out[i] = 0.7f * thump + 0.35f * crack + 0.3f * low * std::exp(-t * 10);
  }
}

// Here t is the fraction of the clip, not seconds, so the sweep stretches with the clip. `cut`
// opens the low-pass from 0.05 to 0.35 at the middle and closes it again; taking `slow` away
// removes the rumble.
void Swing(std::vector<float>& out, int rate, Noise& noise) {
  float band = 0, slow = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(out.size());
    const float cut = 0.05f + 0.3f * std::sin(t * 3.14159f);
    band += (noise.Next() - band) * cut;
    slow += (band - slow) * 0.05f;
    out[i] = (band - slow) * std::sin(t * 3.14159f) * 1.4f;
  }
  (void)rate;
}

// The 55 Hz tone decays more slowly than the noise, so the boom outlasts the crack.
void Shot(std::vector<float>& out, int rate, Noise& noise) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    out[i] = noise.Next() * std::exp(-t * 12) + 0.5f * std::sin(kTau * 55 * t) * std::exp(-t * 8);
  }
}

// A sung vowel gliding in pitch: "hup" rises, a hurt falls, a death falls long.
void Voice(std::vector<float>& out, int rate, float pitch, float glide, Noise& noise) {
  // Phase is summed per sample because the pitch moves; multiplying the current pitch by t would
  // bend it wrongly.
  float phase = 0, formant1 = 0, formant2 = 0;
  const float length = float(out.size()) / float(rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    // `glide` is the share of the pitch gained or lost by the end: 162.5 Hz with -0.35 ends near
    // 105.6 Hz, with a 2% vibrato on top.
    const float f = pitch * (1 + glide * t / length) * (1 + 0.02f * std::sin(kTau * 5 * t));
    phase += f / float(rate);
    const float saw = 2 * (phase - std::floor(phase)) - 1 + 0.05f * noise.Next();
    formant1 += (saw - formant1) * 0.18f;
    formant2 += (formant1 - formant2) * 0.5f;
    out[i] = (formant1 - 0.6f * formant2) * 1.6f * Envelope(t, length, 0.02f);
  }
}

// Two notes, the second a fifth up after 35% of the clip: 880 Hz, then 1320 Hz.
void Chime(std::vector<float>& out, int rate, float base) {
  const float length = float(out.size()) / float(rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    const float note = t < length * 0.35f ? base : base * 1.5f;
    out[i] = (std::sin(kTau * note * t) + 0.3f * std::sin(kTau * note * 2 * t)) * 0.5f *
             Envelope(t, length, 0.005f);
  }
}

// Sweeps evenly from `from` to `to` in Hz, while a tremolo at 8 Hz moves the level between 0.2 and
// 1.
void Rise(std::vector<float>& out, int rate, float from, float to) {
  float phase = 0;
  const float length = float(out.size()) / float(rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    phase += (from + (to - from) * t / length) / float(rate);
    out[i] = std::sin(kTau * phase) * 0.5f * (0.6f + 0.4f * std::sin(kTau * 8 * t)) *
             Envelope(t, length, 0.05f);
  }
}

// A loop of four chords: bass, an arpeggio over it and a beat, at the track's own key and pace.
void Tune(std::vector<float>& out, int rate, std::string_view name, Noise& noise) {
  const bool dark = Has(name, "Boss") || Has(name, "GameOver");
  // The first match wins, and "Menu" and "PowerUp" come before the dark key; `dark` still chooses
  // the chords.
  const float root = Has(name, "Menu")      ? 220.0f
                     : Has(name, "PowerUp") ? 261.6f
                     : dark                 ? 164.8f
                                            : 196.0f;
  const float beat = Has(name, "PowerUp") ? 0.2f : dark ? 0.3f : 0.25f;
  // Equal-tempered ratios to the root: up 5, 7 and 2 semitones here, down 2, 4 and 3 in `minor`.
  const std::array<float, 4> major = {1.0f, 1.3348f, 1.4983f, 1.1225f};
  const std::array<float, 4> minor = {1.0f, 0.8909f, 0.7937f, 0.8409f};
  const auto& steps = dark ? minor : major;
  const std::array<float, 4> arpeggio = {1.0f, dark ? 1.1892f : 1.2599f, 1.4983f, 2.0f};
  float drum = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    const float loopT = std::fmod(t, float(out.size()) / float(rate));
    const int beatIndex = static_cast<int>(loopT / beat);
    const float inBeat = loopT - float(beatIndex) * beat;
    // A chord lasts 8 beats. At 0.25 s a beat that is 2 s, so four chords fill the 8 s loop; the
    // modulo starts them over when a quicker beat leaves time.
    const float chord = root * steps[static_cast<std::size_t>(beatIndex / 8) % 4];
    const float bass = std::sin(kTau * chord / 2 * t) * 0.35f;
    const float note = chord * arpeggio[static_cast<std::size_t>(beatIndex) % 4];
    // The sign of the sine makes a square wave, plucked anew on each beat.
    const float lead = (std::sin(kTau * note * t) > 0 ? 0.12f : -0.12f) * std::exp(-inBeat * 6);
    drum = beatIndex % 2 == 0 ? std::sin(kTau * 60 * inBeat) * std::exp(-inBeat * 25) * 0.6f
                              : noise.Next() * std::exp(-inBeat * 40) * 0.25f;
    out[i] = bass + lead + drum;
  }
}

// The order of the tests matters, since names are matched by parts: "HeavyHit" must come before
// "Hit", and "BossDeath" before "Death". "sfx_FHurt1" reaches the "Hurt" test and sings from 299
// Hz downwards. A name that matches nothing gets a chime at 659.3 Hz.
void Synthesise(std::vector<float>& out, int rate, std::string_view name) {
  Noise noise(name);
  const float voicePitch = Female(name) ? 230.0f : 125.0f;
  if (name.starts_with("music_")) {
    Tune(out, rate, name, noise);
  } else if (Has(name, "Whoosh")) {
    Swing(out, rate, noise);
  } else if (Has(name, "GunShot")) {
    Shot(out, rate, noise);
  } else if (Has(name, "HeavyHit") || Has(name, "Drop") || Has(name, "BossDeath")) {
    Impact(out, rate, 2.0f, noise);
  } else if (Has(name, "Hit")) {
    Impact(out, rate, Has(name, "Defend") ? 0.6f : 1.0f, noise);
  } else if (Has(name, "Hurt") || Has(name, "KO")) {
    Voice(out, rate, voicePitch * 1.3f, -0.35f, noise);
  } else if (Has(name, "Death")) {
    Voice(out, rate, voicePitch * 1.2f, -0.6f, noise);
  } else if (Has(name, "Jump") || Has(name, "Land")) {
    Voice(out, rate, voicePitch, Has(name, "Jump") ? 0.3f : -0.2f, noise);
  } else if (Has(name, "PowerUp")) {
    Rise(out, rate, 200, 900);
  } else {
    Chime(out, rate, Has(name, "Pick") ? 880.0f : Has(name, "Start") ? 523.3f : 659.3f);
  }
}

}  // namespace

Sound MakeSound(const ClipEntry& clip) {
  Sound sound;
  sound.name = clip.name;
  const bool music = clip.name.starts_with("music_");
  sound.sampleRate = music ? kMusicRate : kEffectRate;
  // Music loops a short tune for as long as the track plays; effects are as long as their clip.
  const float seconds = music ? std::min(clip.length, kMusicLoopSeconds) : clip.length;
  std::vector<float> wave(static_cast<std::size_t>(std::lround(seconds * float(sound.sampleRate))));
  Synthesise(wave, sound.sampleRate, clip.name);
  // The floor keeps a silent wave from dividing by zero.
  float peak = 0.0001f;
  for (float v : wave) peak = std::max(peak, std::abs(v));
  sound.samples.reserve(wave.size());
  // The loudest sample lands at 80% of full scale, about 26214, so the cast cannot overflow. Gains
  // in the generators therefore balance parts within a clip, not one clip against another.
  for (float v : wave)
    sound.samples.push_back(static_cast<std::int16_t>(std::lround(v / peak * 0.8f * 32767)));
  return sound;
}

std::vector<std::uint8_t> WavBytes(const Sound& sound) {
  std::vector<std::uint8_t> bytes;
  // 44 is the header: 12 bytes of RIFF, 24 of format and 8 of data heading.
  bytes.reserve(44 + sound.samples.size() * 2);
  // Shifting writes the low byte first on any host, as WAV requires.
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto put16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto putText = [&](std::string_view text) {
    for (char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
  };
  const auto dataSize = static_cast<std::uint32_t>(sound.samples.size() * 2);
  putText("RIFF");
  // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
  put32(36 + dataSize);
  putText("WAVEfmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(static_cast<std::uint32_t>(sound.sampleRate));
  // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
  // together if the sample format does.
  put32(static_cast<std::uint32_t>(sound.sampleRate * 2));
  put16(2);
  put16(16);
  putText("data");
  put32(dataSize);
  for (std::int16_t sample : sound.samples) put16(static_cast<std::uint16_t>(sample));
  return bytes;
}

}  // namespace kf::soundgen
