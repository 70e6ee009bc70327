#pragma once
// The clip catalogue (content/audio/Clips.json) as the generator reads it:
// by the game's own rules, so that it makes exactly the clips the game plays.
// A catalogue with any problem makes nothing: each problem is named with its
// file, entry and field.
#include <filesystem>
#include <string>
#include <vector>

#include "soundgen/SoundArt.h"

namespace kf::soundgen {

struct ClipCatalogue {
  std::vector<ClipEntry> clips;       // empty when there are problems
  std::vector<std::string> problems;  // one line each
};

ClipCatalogue ReadClipCatalogue(const std::filesystem::path& file);

}  // namespace kf::soundgen
