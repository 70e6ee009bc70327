/*
 * Turns the clip catalogue into shared clips and finds them by name. The first LoadClip fills a
 * static cache from ParseCatalogue, and later calls only search it until Unload empties it.
 * ReadClip judges each entry; a rejected or repeated one is reported and left out while the others
 * still load.
 */
#include "platform/audio/AudioAssets.h"

#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

struct Catalogue {
  bool loaded = false;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

// Every field is read before any is judged, so that the fields after a bad
// one are not told as unknown too.
std::optional<AudioClip> ReadClip(const Fields& entry) {
  AudioClip clip;
  // Read stands left of the && so that it runs in any case; an absent name and an empty one both
  // count as unnamed.
  const bool named = entry.Read("name", clip.name) && !clip.name.empty();
  const bool timed = entry.Read("length", clip.length) && clip.length > 0;
  entry.Read("volume", clip.volume);
  entry.Read("loop", clip.loop);
  if (!named) entry.Error("name", "must be a non-empty text");
  if (!timed) entry.Error("length", "must be a number of seconds above 0");
  const bool audible = clip.volume >= 0 && clip.volume <= 1;
  if (!audible) entry.Error("volume", "must lie in 0..1");
  // The verdict waits until here so that an entry with several bad fields gets an error for each
  // of them.
  if (!named || !timed || !audible) return std::nullopt;
  return clip;
}

}  // namespace

std::vector<std::shared_ptr<const AudioClip>> AudioAssets::ParseCatalogue(const std::string& text,
                                                                          std::string source) {
  const Fields root = Fields::Parse(text, std::move(source));
  std::vector<std::shared_ptr<const AudioClip>> clips;
  std::map<std::string, bool, std::less<>> seen;
  for (const Fields& entry : root.Elements("clips")) {
    std::optional<AudioClip> clip = ReadClip(entry);
    if (!clip) continue;
    // operator[] inserts false for a name not met before, so the first entry of a name wins and
    // later ones are reported.
    if (seen[clip->name]) {
      entry.Error("name", "repeats the clip \"" + clip->name + "\"");
      continue;
    }
    seen[clip->name] = true;
    clips.push_back(std::make_shared<const AudioClip>(std::move(*clip)));
  }
  // Must follow the loop: a field counts as known only once it has been read, so an earlier call
  // would report good fields too.
  root.ReportUnknownFields();
  return clips;
}

std::shared_ptr<const AudioClip> AudioAssets::LoadClip(std::string_view name) {
  Catalogue& catalogue = TheCatalogue();
  if (!catalogue.loaded) {
    catalogue.loaded = true;  // a missing or broken catalogue is reported once
    if (std::optional<std::string> text = Resources::ReadText(kCatalogue))
      for (auto& clip : ParseCatalogue(*text, std::string(kCatalogue) + ".json"))
        catalogue.clips.emplace(clip->name, clip);
  }
  const auto found = catalogue.clips.find(name);
  if (found != catalogue.clips.end()) return found->second;
  Log::Error("[AudioAssets] no audio clip \"" + std::string(name) + "\" in " +
             std::string(kCatalogue));
  return nullptr;
}

// Replacing the whole struct clears the loaded flag as well, which makes the next LoadClip read
// the catalogue again.
void AudioAssets::Unload() { TheCatalogue() = Catalogue{}; }

}  // namespace kf
