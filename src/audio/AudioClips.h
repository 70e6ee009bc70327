#pragma once
// A named set of clips that callers ask for by name ("NormalHit", "Game"):
// its own volume and loop flag, and the alternatives one of which each play
// picks at random. Sets are listed in content:
//
//   { "AudioList": [ { "name": "NormalHit", "volume": 1, "loop": false,
//                      "clip": ["NormalHit1", "NormalHit2"] } ] }
//
// where each clip is named in the clip catalogue (platform/audio/AudioAssets.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace kf {

class Fields;

struct AudioClips {
  std::string name;
  float volume = 1;
  bool loop = false;
  std::vector<std::shared_ptr<const AudioClip>> clip;
};

// The list in the named field: written in place, or as the resource path of a
// file that holds it under "AudioList". Bad entries and unknown clips are
// reported with file and field and left out.
std::vector<AudioClips> ReadAudioList(const Fields& fields, std::string_view key);
// A file is read (and its problems told) once, until the content is reloaded;
// each caller gets its own copy.
std::vector<AudioClips> LoadAudioList(std::string_view resourcePath);

}  // namespace kf
