/*
 * Covers the pool of sources that plays the effects. PlaySFX searches from source zero, takes an
 * idle source or one already playing the same effect, and names the source's object after the
 * effect; a later frame puts the idle name back once it falls silent. The tests read those names
 * to tell which source took which effect. Volumes, voice prefixes and the stored sound switch are
 * checked on the same pool.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "audio/AudioSwitchButtons.h"
#include "audio/MakeNoise.h"
#include "platform/core/Log.h"
#include "progression/Config.h"

namespace kf {
namespace {

class MakeNoiseTest : public test::AudioTest {
 protected:
  MakeNoise* noise = nullptr;
  void SetUp() override {
    AudioTest::SetUp();
    noise = &world.CreateObject("GamePlayManager").AddComponent<MakeNoise>();
    noise->AudioList = LoadAudioList("audio/Effects");
  }
  AudioSource& Source(int index) {
    // at() throws on a bad index instead of reading past the pool.
    return *noise->_sources.at(static_cast<std::size_t>(index)).Get();
  }
  std::string Name(int index) { return Source(index).gameObject().name; }
  // Sources playing the named effect.
  int Playing(const std::string& name) {
    int count = 0;
    for (auto& handle : noise->_sources)
      if (handle->isPlaying() && handle->gameObject().name == name) ++count;
    return count;
  }
};

TEST_F(MakeNoiseTest, ThePoolIsMadeUnderTheMainCameraAtItsOrigin) {
  // No frame has run yet, so the pool is made as the component is added, and the main camera has
  // to exist before that.
  ASSERT_EQ(noise->_sources.size(), 10u);
  for (auto& handle : noise->_sources) {
    EXPECT_EQ(handle->transform().parent(), &camera->transform());
    EXPECT_EQ(handle->transform().localPosition(), vec3(0.0f));
  }
}

TEST_F(MakeNoiseTest, TheEleventhEffectOfAFramePlaysOverSourceZero) {
  const char* names[] = {"ButtonStart", "CharSelect", "Pick",      "HandPointer",
                         "NormalHit",   "HeavyHit",   "DefendHit", "Drop",
                         "Whoosh",      "GunShot",    "BossDeath"};
  // Ten effects fill sources 0 to 9 in order. The eleventh finds none idle and falls back to
  // source 0.
  for (const char* name : names) noise->PlaySFX(name);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(Name(i), names[i]);
  EXPECT_EQ(Name(0), "BossDeath");
  EXPECT_EQ(Source(0).playingVoiceCount(), 2);  // "ButtonStart" goes on under it
}

TEST_F(MakeNoiseTest, APlayingSourceOfTheSameEffectBeforeAnyIdleOneIsStoppedAndReused) {
  noise->PlaySFX("Pick");
  noise->PlaySFX("NormalHit");
  test::Frames(world, 3);
  // Source 1 still plays "NormalHit", so it is stopped and restarted although source 2 is idle.
  // One voice remains, unlike the overlap on source zero when the pool is full.
  noise->PlaySFX("NormalHit");
  EXPECT_EQ(Name(1), "NormalHit");
  EXPECT_EQ(Source(1).playingVoiceCount(), 1);
  EXPECT_EQ(Playing("NormalHit"), 1);
  EXPECT_FALSE(Source(2).isPlaying());
}

TEST_F(MakeNoiseTest, IdleSourcesAreNamedAudioAgainOnTheNextFrame) {
  noise->PlaySFX("Pick");  // a 0.35 s clip
  // The clip is still playing at 0.2 s and has ended by 0.4 s.
  test::Simulate(world, 0.2f);
  EXPECT_EQ(Name(0), "Pick");
  test::Simulate(world, 0.2f);
  EXPECT_EQ(Name(0), "Audio");
}

// Only the sources that may bear an effect's name are looked at each frame;
// every way a source comes to bear one must put it back among them.
TEST_F(MakeNoiseTest, EveryWayASourceIsNamedEndsInTheIdleName) {
  struct Case {
    const char* how;
    void (*name)(World& w, MakeNoise& n);
  };
  const Case cases[] = {
      {"by its template",
       [](World&, MakeNoise& n) { n._sources[3]->gameObject().name = "Audio (copy)"; }},
      {"by an effect", [](World&, MakeNoise& n) { n.PlaySFX("Pick"); }},
      {"by an effect after it was named idle again",
       [](World& w, MakeNoise& n) {
         n.PlaySFX("Pick");
         // Half a second outlasts the 0.35 s clip, so the source has its idle name back before it
         // is used again.
         test::Simulate(w, 0.5f);
         n.PlaySFX("Pick");
       }},
      {"by an effect on the second source after the first fell idle",
       [](World& w, MakeNoise& n) {
         n.PlaySFX("Pick");
         n.PlaySFX("NormalHit");
         // "Pick" has ended by now, so source 0 must be renamed a second time.
         test::Simulate(w, 0.5f);
         n.PlaySFX("Pick");
         n.PlaySFX("NormalHit");
       }},
      {"by an effect restarted where it plays",
       [](World& w, MakeNoise& n) {
         test::Frames(w, 1);
         n.PlaySFX("Pick");
         test::Frames(w, 3);
         n.PlaySFX("Pick");
       }},
      {"by an effect over source zero with every source busy",
       [](World& w, MakeNoise& n) {
         test::Frames(w, 1);
         for (const char* name : {"ButtonStart", "CharSelect", "Pick", "HandPointer", "NormalHit",
                                  "HeavyHit", "DefendHit", "Drop", "Whoosh", "GunShot"})
           n.PlaySFX(name);
         test::Frames(w, 3);
         // Renames a source that never fell idle, from "ButtonStart" to "BossDeath".
         n.PlaySFX("BossDeath");
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.how);
    GameObject& owner = world.CreateObject("Noise");
    // Each case gets a pool of its own, so names left by an earlier case cannot hide a missed one.
    MakeNoise& fresh = owner.AddComponent<MakeNoise>();
    fresh.AudioList = noise->AudioList;
    test.name(world, fresh);
    test::Simulate(world, 10.0f);  // longer than any effect
    for (const Handle<AudioSource>& source : fresh._sources) {
      // The idle name is due only after the sound has ended; an effect longer than the wait would
      // fail here first.
      ASSERT_FALSE(source->isPlaying());
      EXPECT_EQ(source->gameObject().name, MakeNoise::kIdleName);
    }
  }
}

TEST_F(MakeNoiseTest, VolumeIsTheEffectsTimesTheMasterTimesTheSwitch) {
  noise->sfxVolume = 0.5f;
  noise->PlaySFX("HandPointer");  // authored at 0.8
  // 0.8 from the effect times 0.5 from the master times 1 from the switch gives 0.4.
  EXPECT_FLOAT_EQ(Source(0).volume(), 0.4f);
  EXPECT_FALSE(Source(0).loop());
}

TEST_F(MakeNoiseTest, AFemaleFightersVoiceTakesThePrefixAMalesPlaysThePlainName) {
  noise->PlayVoice(MakeNoise::kFemaleVoicePrefix, "Jump");
  // An empty prefix leaves the name as it is. "Jump" and "FJump" count as different effects, so
  // the second voice takes source 1 instead of restarting source 0.
  noise->PlayVoice("", "Jump");
  EXPECT_EQ(Name(0), "FJump");
  EXPECT_EQ(Name(1), "Jump");
}

TEST_F(MakeNoiseTest, AnUnknownNamePlaysNothing) {
  noise->PlaySFX("Kazoo");
  EXPECT_FALSE(Source(0).isPlaying());
}

TEST_F(MakeNoiseTest, WithEffectsSwitchedOffNothingPlaysAndWhatPlaysFallsSilent) {
  noise->PlaySFX("BossDeath");
  SoundOnOff& button = world.CreateObject("SoundButton").AddComponent<SoundOnOff>();
  // With nothing stored the sound counts as switched on.
  EXPECT_EQ(button._ind, 1);

  button.OnClickEvent();  // off
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Sound, -1), 0);
  EXPECT_TRUE(Source(0).isPlaying());
  EXPECT_EQ(Source(0).volume(), 0.0f);
  // The silence has to reach the back end as well, not just the volume the source reports.
  EXPECT_EQ(backEnd.Gain(1), 0.0f);
  EXPECT_EQ(Playing("CharSelect"), 0);  // the switch's own confirmation is not heard
  noise->PlaySFX("Pick");
  EXPECT_EQ(Playing("Pick"), 0);

  // The switch changes before the confirmation is played, which is why it is heard when turning on
  // and not when turning off.
  button.OnClickEvent();  // on again: the confirmation is heard
  EXPECT_EQ(Playing("CharSelect"), 1);
}

TEST_F(MakeNoiseTest, AStoredSwitchOutOfRangeIsReportedAndClamped) {
  // Stored directly, past the button, which would not write such a value.
  DataFunctions::SaveData(Config::PP_Sound, 7);
  LogCapture log;
  noise->PlaySFX("HandPointer");
  // Used as it stands, 7 would give a volume of 5.6; clamped to 1 it leaves the effect's own 0.8.
  EXPECT_FLOAT_EQ(Source(0).volume(), 0.8f);
  EXPECT_TRUE(log.ContainsError("[AudioSwitch] So out of range (7) — using 1"));
}

}  // namespace
}  // namespace kf
