#pragma once
// A scene with a main camera and the game's own audio content, on fresh
// in-memory stores and a fresh silent back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioComponents.h"
#include "platform/app/EngineComponents.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackEnd.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Camera.h"
#include "progression/DataFunctions.h"
#include "support/Simulate.h"

namespace kf::test {

class AudioTest : public testing::Test {
 protected:
  SilentAudioBackEnd backEnd;
  World world;
  Camera* camera = nullptr;

  void SetUp() override {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    AudioAssets::Unload();
    DataFunctions::UseInMemoryStores();
    UseAudioBackEnd(&backEnd);
    RegisterEngineComponents();
    RegisterAudioComponents();
    camera = &world.CreateObject("Main Camera").AddComponent<Camera>();
  }
  void TearDown() override {
    for (AudioSource* source : world.FindObjectsOfType<AudioSource>()) source->Stop();
    UseAudioBackEnd(nullptr);
    AudioAssets::Unload();
  }
};

}  // namespace kf::test
