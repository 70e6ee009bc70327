/*
 * Checks the sound generator against the audio content it writes and the lists the game plays
 * from. ReadClipCatalogue turns Clips.json into clips or a list of problems, MakeSound synthesises
 * a clip's samples, and WavBytes gives the bytes of its file. The first two tests read the content
 * folder, so they fail when a sound, the catalogue or a play list changes without the others.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "soundgen/ClipCatalogue.h"
#include "soundgen/SoundArt.h"

namespace kf {
namespace {

const std::filesystem::path kAudio = std::filesystem::path(KERBFIST_CONTENT_DIR) / "audio";

// With exceptions turned off, a missing or malformed file gives a discarded value and does not
// throw.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

// Binary mode keeps the platform from translating line ends, which would spoil the byte
// comparison.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed sounds are the generator's: change the synthesis, run
// kerbfist-soundgen, commit what it wrote.
TEST(SoundArt, TheCommittedSoundsAreWhatTheGeneratorMakes) {
  const soundgen::ClipCatalogue catalogue = soundgen::ReadClipCatalogue(kAudio / "Clips.json");
  // The message is only built when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(catalogue.problems.empty()) << catalogue.problems.front();
  // With no clips the loop below would compare nothing and pass.
  ASSERT_FALSE(catalogue.clips.empty());
  for (const soundgen::ClipEntry& clip : catalogue.clips) {
    const auto file = kAudio / "clips" / (clip.name + ".wav");
    ASSERT_TRUE(std::filesystem::exists(file)) << clip.name << " has no file";
    // Compares whole files, header and samples, so the synthesis has to give the same bytes on
    // each run.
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
      // An entry holds a list of clips; it needs at least one, and each must have its file.
      ASSERT_FALSE(entry["clip"].empty()) << entry["name"];
      for (const auto& clip : entry["clip"])
        EXPECT_TRUE(std::filesystem::exists(kAudio / "clips" / (clip.get<std::string>() + ".wav")))
            << entry["name"] << " plays " << clip;
    }
  }
  // Guards against lists that read as empty, for which the loops would check nothing.
  EXPECT_GT(names, 0);
}

TEST(SoundArt, EffectsLastAsLongAsTheirClipAndMusicLoopsAShortTune) {
  const auto hit = soundgen::MakeSound({"sfx_NormalHit1", 0.3f, false});
  // Adding 0.5 before the cast rounds to the nearest whole sample instead of cutting down.
  EXPECT_EQ(hit.samples.size(), std::size_t(0.3 * soundgen::kEffectRate + 0.5));
  const auto music = soundgen::MakeSound({"music_Game", 142, true});
  // The clip's 142 seconds play no part: a looping tune is as long as the fixed loop.
  EXPECT_EQ(music.samples.size(), std::size_t(soundgen::kMusicLoopSeconds * soundgen::kMusicRate));
  // Heard, not silent.
  int loud = 0;
  // Full scale is 32767, so this counts the samples louder than about a quarter of it, on either
  // side of zero.
  for (std::int16_t sample : hit.samples) loud += std::abs(sample) > 8000;
  EXPECT_GT(loud, 50);
}

// A catalogue the generator cannot follow makes no clip: each problem names
// the file, the entry and its field.
TEST(SoundArt, AMalformedCatalogueIsRefusedNamingTheFileEntryAndField) {
  struct Case {
    std::string_view catalogue;
    std::string_view named;  // in the problem, after the file's name
  };
  const Case cases[] = {
      {R"({"clips": [{"name": "sfx_Pick", "length": 0.3}, {"name": 7, "length": 0.3}]})",
       "field 'clips[1].name' must be a text"},
      {R"({"clips": [{"name": "sfx_Pick", "length": "long"}]})",
       "field 'clips[0].length' must be a number"},
      {R"({"clips": [{"name": "sfx_Pick", "length": 0.3, "loop": "yes"}]})",
       "field 'clips[0].loop' must be"},
      {R"({"clips": [{"name": "sfx_Pick", "length": 0.3}, {"name": "sfx_Pick", "length": 1}]})",
       "field 'clips[1].name' repeats the clip"},
      {R"({"clips": ["sfx_Pick"]})", "field 'clips[0]"},
      {R"({"clips": {"name": "sfx_Pick"}})", "field 'clips' must be a list"},
      {R"({"clip": []})", "field 'clip'"},
      {R"({"clips": [)", "is not valid JSON"},
  };
  const auto file = std::filesystem::path(testing::TempDir()) / "malformed-Clips.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.catalogue));
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. Each case overwrites the one before.
    std::ofstream(file, std::ios::trunc) << c.catalogue;
    const soundgen::ClipCatalogue read = soundgen::ReadClipCatalogue(file);
    // One bad entry refuses the whole catalogue: in the first case the sound entry before it is
    // dropped too.
    EXPECT_TRUE(read.clips.empty());
    ASSERT_FALSE(read.problems.empty());
    EXPECT_NE(read.problems.front().find(file.string()), std::string::npos)
        << read.problems.front();
    EXPECT_NE(read.problems.front().find(c.named), std::string::npos) << read.problems.front();
  }
  // The fields after a bad one are read all the same, not told as unknown.
  std::ofstream(file, std::ios::trunc)
      << R"({"clips": [{"name": "sfx_Cheer", "length": "long", "volume": 1, "loop": false}]})";
  for (const std::string& problem : soundgen::ReadClipCatalogue(file).problems)
    EXPECT_EQ(problem.find("unknown"), std::string::npos) << problem;

  const auto missing =
      soundgen::ReadClipCatalogue(std::filesystem::path(testing::TempDir()) / "no-such-Clips.json");
  // A file that cannot be read gives just this one problem, with no complaints about missing
  // fields after it.
  ASSERT_EQ(missing.problems.size(), 1u);
  EXPECT_NE(missing.problems[0].find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace kf
