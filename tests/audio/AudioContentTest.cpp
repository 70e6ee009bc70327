// The game's audio content: every name the game asks for is there, and the
// files load without a complaint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "audio/AudioClips.h"
#include "audio/AudioFixture.h"
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {
namespace {

// Holds the shipped audio lists against the names the game plays, and checks how a list is read:
// from a file by path, from a component's template, or straight from parsed fields. Entries that
// fail are logged and dropped, so the tests compare the surviving names with the captured errors.
// A list file is cached until the content root is set again, which the last test shows on a
// temporary content directory.
std::set<std::string> Names(const std::vector<AudioClips>& list) {
  std::set<std::string> names;
  // A set folds repeated names together, so these comparisons do not notice an entry listed twice.
  for (const AudioClips& set : list) names.insert(set.name);
  return names;
}

using AudioContentTest = test::AudioTest;

TEST_F(AudioContentTest, EveryEffectAndVoiceAndTrackTheGameAsksForIsListed) {
  LogCapture log;
  const std::set<std::string> effects = Names(LoadAudioList("audio/Effects"));
  const std::set<std::string> tracks = Names(LoadAudioList("audio/Music"));
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

  for (const char* name : {"ButtonStart", "CharSelect", "Pick", "HandPointer", "NormalHit",
                           "HeavyHit", "DefendHit", "Drop", "Whoosh", "GunShot", "BossDeath"})
    EXPECT_TRUE(effects.contains(name)) << name;
  for (const char* voice :
       {"Hurt", "Land", "Jump", "PowerUp", "PlayerDeath", "EnemyDeath", "EnemyKO", "PlayerKO"}) {
    EXPECT_TRUE(effects.contains(voice)) << voice;
    // Each voice is needed twice, plain and with the female prefix, for example "Jump" and
    // "FJump".
    EXPECT_TRUE(effects.contains(std::string(MakeNoise::kFemaleVoicePrefix) + voice)) << voice;
  }
  // Tracks are compared as a whole set, unlike the effects: an extra track fails here as well as a
  // missing one.
  EXPECT_EQ(tracks,
            (std::set<std::string>{"Menu", "Game", "Boss", "SPBoss", "PowerUp", "GameOver"}));
}

TEST_F(AudioContentTest, PlayersBuiltFromTemplatesReadTheirListsByPath) {
  LogCapture log;
  const auto manager = Template::Parse(R"({ "name": "GamePlayManager", "components": [
      { "type": "MakeNoise", "AudioList": "audio/Effects", "_sourceCount": 4, "sfxVolume": 0.9 },
      { "type": "GiveMeTheMusic", "AudioList": "audio/Music", "musicVolume": 0.5, "_menu": true } ] })",
                                       "GamePlayManager.json");
  ASSERT_TRUE(manager);
  GameObject* built = Instantiate(world, *manager);
  ASSERT_TRUE(built);
  // The first frame starts the menu track, because _menu is set in the template.
  test::Frames(world, 1);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  auto* noise = built->GetComponent<MakeNoise>();
  // The template's count replaces the usual pool of ten.
  EXPECT_EQ(noise->_sources.size(), 4u);
  EXPECT_EQ(noise->sfxVolume, 0.9f);
  auto* music = built->GetComponent<GiveMeTheMusic>();
  ASSERT_TRUE(music->_source);
  EXPECT_EQ(music->_source->clip->name, "music_Menu");
  // The track's own volume of 0.8 times the template's musicVolume of 0.5 gives 0.4.
  EXPECT_FLOAT_EQ(music->_source->volume(), 0.8f * 0.5f);
}

TEST_F(AudioContentTest, BadEntriesOfAListAreReportedAndLeftOut) {
  LogCapture log;
  const Fields fields = Fields::Parse(R"({ "AudioList": [
      { "name": "Good", "clip": ["sfx_Pick"] },
      { "name": "", "clip": ["sfx_Pick"] },
      { "name": "Loud", "volume": 3, "clip": ["sfx_Pick"] },
      { "name": "Nothing", "clip": ["no_such_clip"] } ] })",
                                      "Scene.json");
  const std::vector<AudioClips> list = ReadAudioList(fields, "AudioList");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "Good");
  EXPECT_TRUE(
      log.ContainsError("[Content] Scene.json: field 'AudioList[2].volume' must lie in 0..1"));
  EXPECT_TRUE(log.ContainsError("[AudioAssets] no audio clip \"no_such_clip\" in audio/Clips"));
  // Three entries are dropped but four errors are told, so one bad entry can report more than one
  // problem.
  EXPECT_EQ(log.Errors().size(), 4u);
}

// Every level's sound players take the game's lists: a list file is read,
// and its problems told, once, until the content is read anew.
TEST_F(AudioContentTest, AListFileIsReadOnceUntilTheContentIsReloaded) {
  TempDataDirectory content;
  std::filesystem::create_directories(content.Path() / "audio");
  // The clip list has to be present in the temporary content too, or "sfx_Pick" could not be found
  // and the good entry would be dropped as well.
  std::filesystem::copy_file(std::filesystem::path(KERBFIST_CONTENT_DIR) / "audio/Clips.json",
                             content.Path() / "audio/Clips.json");
  const auto writeList = [&](const char* name) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(content.Path() / "audio/Effects.json")
        << R"({ "AudioList": [ { "name": ")" << name
        << R"(", "clip": ["sfx_Pick"] }, { "name": "Loud", "volume": 3, "clip": ["sfx_Pick"] } ] })";
  };
  writeList("Pick");
  Resources::SetContentRoot(content.Path());
  LogCapture log;
  EXPECT_EQ(Names(LoadAudioList("audio/Effects")), std::set<std::string>{"Pick"});
  const std::size_t told = log.Errors().size();  // what is wrong with the loud entry
  EXPECT_GT(told, 0u);

  // The file on disk changes, but the cached list still answers, and its errors are not told
  // again.
  writeList("Drop");
  EXPECT_EQ(Names(LoadAudioList("audio/Effects")), std::set<std::string>{"Pick"});
  EXPECT_EQ(log.Errors().size(), told);

  // Setting the root again drops the cache even though the path is the same. The new file has the
  // same bad entry, so the error count doubles.
  Resources::SetContentRoot(content.Path());  // the content is read anew
  EXPECT_EQ(Names(LoadAudioList("audio/Effects")), std::set<std::string>{"Drop"});
  EXPECT_EQ(log.Errors().size(), 2 * told);
  // The root is shared by the whole process and the temporary directory goes away with the test.
  // Just EXPECT checks come before this line, so a failed one does not skip it.
  Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
}

}  // namespace
}  // namespace kf
