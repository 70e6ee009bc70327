/*
 * Plays sounds through an AudioSource on a silent back end and steps a World to let time pass, so
 * lengths, loops and volumes can be checked without a device. The source starts voices on the back
 * end in use: one for its clip and one more for each one-shot. Simulated seconds move those voices
 * on, by real time unless the source is put on game time. A second fixture loads clips by name
 * from the test content, where the loaded list is shared state that must be dropped around each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackEnd.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf {
namespace {

// The clip carries no sound data: its length alone decides when a voice ends on the silent back
// end.
std::shared_ptr<const AudioClip> MakeClip(float length, float volume = 1) {
  return std::make_shared<const AudioClip>(AudioClip{"clip", length, volume, false});
}

// Each test gets a fresh silent back end, so voices of one test never leak into another.
struct AudioSourceTest : testing::Test {
  SilentAudioBackEnd backEnd;
  World world;
  // Members are built in the order they are declared, so world has to stay above this reference,
  // which is made from it.
  AudioSource& source = world.CreateObject("Audio").AddComponent<AudioSource>();
  void SetUp() override { UseAudioBackEnd(&backEnd); }
  void TearDown() override {
    // Stop comes first, while the back end that holds the source's voices is still in use.
    source.Stop();
    UseAudioBackEnd(nullptr);
  }
};

TEST_F(AudioSourceTest, PlaysForItsClipsLengthOnRealTimeWhateverTheTimeScale) {
  source.clip = MakeClip(0.5f);
  // If the scale counted, 0.3 s would move the sound on by just 0.075 s; the full 0.3 s expected
  // below shows real time.
  world.time().timeScale = 0.25f;
  source.Play();
  test::Simulate(world, 0.3f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.3f, 1e-4f);
  // 0.55 s in all is past the clip's 0.5 s, and an ended sound reads time 0 again.
  test::Simulate(world, 0.25f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, OnGameTimeASoundSlowsWithTheGameAndHoldsInAPause) {
  source.clip = MakeClip(0.5f);
  source.clock = AudioClock::Game;
  source.Play();
  world.time().timeScale = 0;
  test::Simulate(world, 2.0f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  world.time().timeScale = 0.5f;
  // At half speed 0.9 s moves the sound to 0.45 s, just short of its end; the further 0.2 s brings
  // it to 0.55 s.
  test::Simulate(world, 0.9f);
  EXPECT_TRUE(source.isPlaying());
  test::Simulate(world, 0.2f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsThemAll) {
  source.clip = MakeClip(1.0f);
  source.Play();
  source.PlayOneShot(MakeClip(0.2f));
  source.PlayOneShot(MakeClip(0.4f));
  EXPECT_EQ(source.playingVoiceCount(), 3);
  test::Simulate(world, 0.3f);
  // The 0.2 s one-shot has ended, leaving the clip and the 0.4 s one-shot.
  EXPECT_EQ(source.playingVoiceCount(), 2);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backEnd.voiceCount(), 0);
}

TEST_F(AudioSourceTest, AOneShotAloneKeepsTheSourcePlayingButHasNoPlayTime) {
  source.PlayOneShot(MakeClip(0.2f));
  EXPECT_TRUE(source.isPlaying());
  // The play time belongs to the clip's voice, so a lone one-shot leaves it at 0.
  EXPECT_EQ(source.time(), 0.0f);
  test::Simulate(world, 0.25f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndItsTimeWrapsUntilTheLoopIsSwitchedOff) {
  source.clip = MakeClip(0.5f);
  source.SetLoop(true);
  source.Play();
  test::Simulate(world, 1.2f);
  EXPECT_TRUE(source.isPlaying());
  // 1.2 s is two full rounds of 0.5 s and 0.2 s into the third.
  EXPECT_NEAR(source.time(), 0.2f, 1e-3f);
  // The current round plays out, then the sound ends.
  source.SetLoop(false);
  // This reaches 0.45 s of the third round, still sounding; the next step passes 0.5 s with no
  // loop to start it over.
  test::Simulate(world, 0.25f);
  EXPECT_TRUE(source.isPlaying());
  test::Simulate(world, 0.1f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsNeverLoopAndPlayAgainRestartsTheClip) {
  source.SetLoop(true);
  source.PlayOneShot(MakeClip(0.2f));
  test::Simulate(world, 0.25f);
  EXPECT_FALSE(source.isPlaying());

  source.clip = MakeClip(1.0f);
  source.SetLoop(false);
  source.Play();
  test::Simulate(world, 0.5f);
  source.Play();
  EXPECT_EQ(source.time(), 0.0f);
  // Playing again replaces the clip's voice and doesn't lay a second one over it.
  EXPECT_EQ(source.playingVoiceCount(), 1);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndHeardAtOnceOnEveryVoice) {
  source.clip = MakeClip(1.0f, 0.5f);
  source.Play();
  source.PlayOneShot(MakeClip(1.0f), 0.5f);
  source.SetVolume(2.0f);
  EXPECT_EQ(source.volume(), 1.0f);
  source.SetVolume(0.0f);
  EXPECT_TRUE(source.isPlaying());
  // The ids rely on the fresh back end numbering its voices from 1 in the order they start: the
  // clip, then the one-shot.
  for (VoiceId voice = 1; voice <= 2; ++voice) EXPECT_EQ(backEnd.Gain(voice), 0.0f);
  source.SetVolume(0.8f);
  EXPECT_FLOAT_EQ(backEnd.Gain(1), 0.8f * 0.5f);  // the clip's own level under the source's
  EXPECT_FLOAT_EQ(backEnd.Gain(2), 0.8f * 0.5f);  // the one-shot's scale
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffSilencesIt) {
  source.clip = MakeClip(1.0f);
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipIsReportedAndPlaysNothing) {
  LogCapture log;
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(log.Errors().size(), 2u);
}

// Clips are kept across loads, so they are unloaded both when the content root is changed and
// before it is put back; otherwise one root's clips could answer for the other.
struct AudioAssetsTest : testing::Test {
  void SetUp() override {
    Resources::SetContentRoot(KERBFIST_TEST_CONTENT_DIR);
    AudioAssets::Unload();
  }
  void TearDown() override {
    AudioAssets::Unload();
    Resources::SetContentRoot(KERBFIST_DEFAULT_CONTENT_DIR_FOR_TESTS);
  }
};

TEST_F(AudioAssetsTest, ClipsAreFoundByNameAndBadEntriesAreReportedOnce) {
  LogCapture log;
  const auto thud = AudioAssets::LoadClip("Thud");
  ASSERT_TRUE(thud);
  EXPECT_EQ(thud->length, 0.5f);
  EXPECT_EQ(thud->volume, 0.8f);
  EXPECT_FALSE(thud->loop);
  EXPECT_TRUE(AudioAssets::LoadClip("Loop")->loop);
  // Comparing the pointers, not the contents, shows that both loads share one clip.
  EXPECT_EQ(AudioAssets::LoadClip("Thud"), thud);  // kept once
  EXPECT_TRUE(log.ContainsError(
      "[Content] audio/Clips.json: field 'clips[2].length' must be a number of seconds above 0"));
  EXPECT_TRUE(log.ContainsError(
      "[Content] audio/Clips.json: field 'clips[3].name' repeats the clip \"Thud\""));
  // Several loads have run by now, yet each bad entry has been logged a single time. The count is
  // taken before the failed lookup below, which adds an error of its own.
  EXPECT_EQ(log.Errors().size(), 2u);

  EXPECT_FALSE(AudioAssets::LoadClip("NoLength"));
  EXPECT_TRUE(log.ContainsError("[AudioAssets] no audio clip \"NoLength\" in audio/Clips"));
}

}  // namespace
}  // namespace kf
