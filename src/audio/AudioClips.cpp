/*
 * Turns content entries into clip sets that the sound and music players search by name. Both
 * public readers end in ReadEntries, which keeps the entries ReadEntry accepts. A field holding
 * text goes through LoadAudioList and its cache of lists by path, while a list written in place is
 * parsed afresh on each call.
 */
#include "audio/AudioClips.h"

#include <map>

#include "platform/audio/AudioAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

bool ReadEntry(const Fields& entry, AudioClips& out) {
  if (!entry.Read("name", out.name) || out.name.empty()) {
    entry.Error("name", "must be a non-empty text");
    return false;
  }
  entry.Read("volume", out.volume);
  // Written as a negated range test so that NaN, which fails both comparisons, is turned away as
  // well.
  if (!(out.volume >= 0 && out.volume <= 1)) {
    entry.Error("volume", "must lie in 0..1");
    return false;
  }
  entry.Read("loop", out.loop);
  std::vector<std::string> clipNames;
  entry.Read("clip", clipNames);
  for (const std::string& clipName : clipNames)
    if (auto clip = AudioAssets::LoadClip(clipName)) out.clip.push_back(std::move(clip));
  // Unknown clips drop out one by one above, and the entry fails only when none is left. An
  // accepted set therefore has at least one clip, which the players' random picks rely on.
  if (out.clip.empty()) {
    entry.Error("clip", "names no known clip for \"" + out.name + "\"");
    return false;
  }
  return true;
}

std::vector<AudioClips> ReadEntries(const std::vector<Fields>& entries) {
  std::vector<AudioClips> list;
  for (const Fields& entry : entries) {
    AudioClips set;
    if (ReadEntry(entry, set)) list.push_back(std::move(set));
  }
  return list;
}

// Every level's sound players take the game's lists: each file is read once
// for the content it was read from.
using ReadLists = std::map<std::string, std::vector<AudioClips>, std::less<>>;
ReadLists& Lists() {
  static ReadLists lists;
  static unsigned readFrom = Resources::Generation();
  // A new content generation empties the whole cache, so no list read from the earlier content is
  // served after a reload.
  if (readFrom != Resources::Generation()) {
    lists.clear();
    readFrom = Resources::Generation();
  }
  return lists;
}

std::vector<AudioClips> ReadAudioListFile(std::string_view resourcePath) {
  const Fields file = Fields::Load(resourcePath);
  if (!file.IsObject()) {
    Log::Error("[AudioClips] no clip list at " + std::string(resourcePath));
    return {};
  }
  std::vector<AudioClips> list = ReadEntries(file.Elements("AudioList"));
  file.ReportUnknownFields();
  return list;
}

}  // namespace

std::vector<AudioClips> ReadAudioList(const Fields& fields, std::string_view key) {
  if (fields.IsText(key)) {
    std::string path;
    fields.Read(key, path);
    return LoadAudioList(path);
  }
  return ReadEntries(fields.Elements(key));
}

std::vector<AudioClips> LoadAudioList(std::string_view resourcePath) {
  ReadLists& lists = Lists();
  auto found = lists.find(resourcePath);
  // A file that can't be read is cached as an empty list too, so its error is logged once per
  // generation and not at each request.
  if (found == lists.end())
    found = lists.emplace(std::string(resourcePath), ReadAudioListFile(resourcePath)).first;
  return found->second;
}

}  // namespace kf
