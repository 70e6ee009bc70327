#pragma once
// Audio clips by name, from the content's clip catalogue ("audio/Clips" is
// content/audio/Clips.json):
//
//   { "clips": [ { "name": "NormalHit1", "length": 0.35, "volume": 1, "loop": false } ] }
//
// The catalogue is read once; a bad entry is reported with its file and field
// and left out, and a clip that is not there gives null and an error line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace kf {

class AudioAssets {
 public:
  static constexpr std::string_view kCatalogue = "audio/Clips";

  static std::shared_ptr<const AudioClip> LoadClip(std::string_view name);

  // A whole catalogue from text, without the cache; `source` names it in messages.
  static std::vector<std::shared_ptr<const AudioClip>> ParseCatalogue(const std::string& text,
                                                                      std::string source);
  // Forgets the catalogue (tests, content reloads). Sources keep what they hold.
  static void Unload();
};

}  // namespace kf
