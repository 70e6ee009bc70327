#pragma once
// The fighter street with what arena objects need besides: their components,
// a street band of [-3, 3], and a sound player whose sources tell which
// effects were asked for.
#include <algorithm>
#include <string_view>

#include "arena/ArenaComponents.h"
#include "arena/PickupComponents.h"
#include "audio/AudioClips.h"
#include "audio/AudioComponents.h"
#include "audio/MakeNoise.h"
#include "fighters/FighterStreet.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackEnd.h"
#include "platform/ui/Camera.h"

namespace kf::test {

class ArenaStreet : public FighterStreet {
 protected:
  ArenaStreet() {
    RegisterArenaComponents();
    RegisterAudioComponents();
    RegisterPickupComponents();
    AudioAssets::Unload();
    UseAudioBackEnd(&backEnd);
    level->_up = -3;
    level->_down = 3;
    level->_left = -20;
    level->_right = 40;
    world.CreateObject("Main Camera").AddComponent<Camera>();
    noise = &level->gameObject().AddComponent<MakeNoise>();
    noise->AudioList = LoadAudioList("audio/Effects");
    level->_makeNoise = noise;
  }
  ~ArenaStreet() override {
    for (AudioSource* source : world.FindObjectsOfType<AudioSource>()) source->Stop();
    UseAudioBackEnd(nullptr);
    AudioAssets::Unload();
  }

  // A source is playing the effect now (idle sources are renamed each frame).
  bool Playing(std::string_view effect) const {
    return std::any_of(noise->_sources.begin(), noise->_sources.end(),
                       [effect](const Handle<AudioSource>& source) {
                         return source && source->isPlaying() &&
                                source->gameObject().name == effect;
                       });
  }

  template <typename T>
  T& Make(std::string_view resource, vec3 position) {
    GameObject* object = Instantiate(world, resource, position, quat(1, 0, 0, 0));
    EXPECT_NE(object, nullptr) << resource;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << resource;
    return *component;
  }

  SilentAudioBackEnd backEnd;
  MakeNoise* noise = nullptr;
};

}  // namespace kf::test
