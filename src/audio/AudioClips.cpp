#include "audio/AudioClips.h"

#include "platform/audio/AudioAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"

namespace kf {
namespace {

bool ReadEntry(const Fields& entry, AudioClips& out) {
  if (!entry.Read("name", out.name) || out.name.empty()) {
    entry.Error("name", "must be a non-empty text");
    return false;
  }
  entry.Read("volume", out.volume);
  if (!(out.volume >= 0 && out.volume <= 1)) {
    entry.Error("volume", "must lie in 0..1");
    return false;
  }
  entry.Read("loop", out.loop);
  std::vector<std::string> clipNames;
  entry.Read("clip", clipNames);
  for (const std::string& clipName : clipNames)
    if (auto clip = AudioAssets::LoadClip(clipName)) out.clip.push_back(std::move(clip));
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
  const Fields file = Fields::Load(resourcePath);
  if (!file.IsObject()) {
    Log::Error("[AudioClips] no clip list at " + std::string(resourcePath));
    return {};
  }
  std::vector<AudioClips> list = ReadEntries(file.Elements("AudioList"));
  file.ReportUnknownFields();
  return list;
}

}  // namespace kf
