/*
 * Exercises the music player on one looping source: PlayMusic picks a track by name, carries on if
 * it already plays, and otherwise replaces it. The stored music switch acts on the volume and not
 * on playback, so a silenced track keeps running. The fixture loads the shipped track list by
 * hand, since no template builds the player here.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "audio/AudioSwitchButtons.h"
#include "audio/GiveMeTheMusic.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"

namespace kf {
namespace {

class GiveMeTheMusicTest : public test::AudioTest {
 protected:
  GiveMeTheMusic* music = nullptr;
  void SetUp() override {
    // The base sets the content root and the silent back end, which must be in place before the
    // list is loaded.
    AudioTest::SetUp();
    music = &world.CreateObject("GamePlayManager").AddComponent<GiveMeTheMusic>();
    music->AudioList = LoadAudioList("audio/Music");
  }
  // Dereferences the handle unchecked; the tests call it after PlayMusic or after a frame has run.
  AudioSource& Source() { return *music->_source.Get(); }
};

TEST_F(GiveMeTheMusicTest, TheSameTrackAtEveryWavePlaysOnWithoutRestarting) {
  music->PlayMusic("Game");
  test::Simulate(world, 3);
  music->PlayMusic("Game");
  // A restart would put the time back near 0; playing on gives 3 here and 4 after one more second.
  EXPECT_NEAR(Source().time(), 3, 0.02);
  test::Simulate(world, 1);
  music->PlayMusic("Game");
  EXPECT_NEAR(Source().time(), 4, 0.02);
  EXPECT_TRUE(Source().loop());
}

TEST_F(GiveMeTheMusicTest, AnotherTrackStartsFromItsBeginningAtItsOwnVolume) {
  music->PlayMusic("Game");
  test::Simulate(world, 2);
  music->PlayMusic("Boss");
  EXPECT_EQ(Source().clip->name, "music_Boss");
  EXPECT_EQ(music->_currentClip, Source().clip);
  EXPECT_EQ(Source().time(), 0.0f);
  EXPECT_FLOAT_EQ(music->currentSourceVolume, 0.8f * 0.75f);
  EXPECT_FLOAT_EQ(Source().volume(), 0.8f * 0.75f);
  // The old track is stopped, not left sounding under the new one.
  EXPECT_EQ(Source().playingVoiceCount(), 1);
}

TEST_F(GiveMeTheMusicTest, TheMusicSwitchSilencesAndRestoresTheTrackAtOnce) {
  music->PlayMusic("Game");
  MusicOnOff& button = world.CreateObject("MusicButton").AddComponent<MusicOnOff>();
  button.OnClickEvent();
  // The fallback of -1 shows that a 0 was really stored, and that the value is not merely missing.
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music, -1), 0);
  EXPECT_EQ(Source().volume(), 0.0f);
  EXPECT_TRUE(Source().isPlaying());
  music->PlayMusic("Boss");  // a new track while off starts silent
  EXPECT_EQ(Source().volume(), 0.0f);
  button.OnClickEvent();
  // Switching on restores the volume of the track playing now, "Boss", not that of the one playing
  // when the music was switched off.
  EXPECT_FLOAT_EQ(Source().volume(), 0.8f * 0.75f);
}

// The settings panel's switch is a button: a click on it turns the music off and on.
TEST_F(GiveMeTheMusicTest, AClickOnTheSwitchsButtonFlipsTheMusic) {
  music->PlayMusic("Game");
  GameObject& switchObject = world.CreateObject("MusicSwitch");
  Button& button = switchObject.AddComponent<Button>();
  // Nothing here connects the two components; being on the same object has to be enough for the
  // click to reach the switch.
  switchObject.AddComponent<MusicOnOff>();
  ASSERT_TRUE(button.Click());
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music, -1), 0);
  EXPECT_EQ(Source().volume(), 0.0f);
  ASSERT_TRUE(button.Click());
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music, -1), 1);
  EXPECT_GT(Source().volume(), 0.0f);
}

TEST_F(GiveMeTheMusicTest, TheMenusPlayerStartsTheMenuTrack) {
  GiveMeTheMusic& menu = world.CreateObject("MenuManager").AddComponent<GiveMeTheMusic>();
  menu.AudioList = LoadAudioList("audio/Music");
  menu._menu = true;
  test::Frames(world, 1);
  ASSERT_TRUE(menu._source);
  EXPECT_EQ(menu._source->clip->name, "music_Menu");
  EXPECT_TRUE(menu._source->isPlaying());
  // The fixture's own player does not have _menu set, so it stays silent in the same frame.
  EXPECT_FALSE(Source().isPlaying());
}

}  // namespace
}  // namespace kf
