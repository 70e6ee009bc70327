#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "soundgen/SoundArt.h"

namespace kf {
namespace {

const std::filesystem::path kAudio = std::filesystem::path(KERBFIST_CONTENT_DIR) / "audio";

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed sounds are the generator's: change the synthesis, run
// kerbfist-soundgen, commit what it wrote.
TEST(SoundArt, TheCommittedSoundsAreWhatTheGeneratorMakes) {
  const nlohmann::json catalogue = ReadJson(kAudio / "Clips.json");
  ASSERT_TRUE(catalogue.contains("clips"));
  for (const auto& entry : catalogue["clips"]) {
    const soundgen::ClipEntry clip{entry["name"], entry["length"], entry["loop"]};
    const auto file = kAudio / "clips" / (clip.name + ".wav");
    ASSERT_TRUE(std::filesystem::exists(file)) << clip.name << " has no file";
    EXPECT_TRUE(ReadBytes(file) == soundgen::WavBytes(soundgen::MakeSound(clip))) << clip.name;
  }
}

// Every sound and music name the game plays reaches a clip that has a file.
TEST(SoundArt, EveryNameTheGamePlaysHasASoundFile) {
  int names = 0;
  for (const char* list : {"Effects.json", "Music.json"}) {
    const nlohmann::json document = ReadJson(kAudio / list);
    for (const auto& entry : document["AudioList"]) {
      ++names;
      ASSERT_FALSE(entry["clip"].empty()) << entry["name"];
      for (const auto& clip : entry["clip"])
        EXPECT_TRUE(std::filesystem::exists(kAudio / "clips" / (clip.get<std::string>() + ".wav")))
            << entry["name"] << " plays " << clip;
    }
  }
  EXPECT_GT(names, 0);
}

TEST(SoundArt, EffectsLastAsLongAsTheirClipAndMusicLoopsAShortTune) {
  const auto hit = soundgen::MakeSound({"sfx_NormalHit1", 0.3f, false});
  EXPECT_EQ(hit.samples.size(), std::size_t(0.3 * soundgen::kEffectRate + 0.5));
  const auto music = soundgen::MakeSound({"music_Game", 142, true});
  EXPECT_EQ(music.samples.size(), std::size_t(soundgen::kMusicLoopSeconds * soundgen::kMusicRate));
  // Heard, not silent.
  int loud = 0;
  for (std::int16_t sample : hit.samples) loud += std::abs(sample) > 8000;
  EXPECT_GT(loud, 50);
}

}  // namespace
}  // namespace kf
