#include "soundgen/ClipCatalogue.h"

#include <fstream>
#include <iterator>

#include "platform/audio/AudioAssets.h"
#include "platform/core/Log.h"

namespace kf::soundgen {

ClipCatalogue ReadClipCatalogue(const std::filesystem::path& file) {
  ClipCatalogue catalogue;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    catalogue.problems.push_back("cannot read " + file.string());
    return catalogue;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The game reports a bad entry as an error line and leaves it out; here
  // every such line is a problem of the catalogue.
  const LogCapture log;
  const auto clips = AudioAssets::ParseCatalogue(text, file.string());
  catalogue.problems = log.Errors();
  if (catalogue.problems.empty() && clips.empty())
    catalogue.problems.push_back(file.string() + " lists no clips under \"clips\"");
  if (!catalogue.problems.empty()) return catalogue;
  for (const auto& clip : clips) catalogue.clips.push_back({clip->name, clip->length, clip->loop});
  return catalogue;
}

}  // namespace kf::soundgen
