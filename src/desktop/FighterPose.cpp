/*
 * Turns a JSON text into sorted pose tracks and a list of name prefixes, then answers which pose a
 * clip has at a given time. Parse does all the checking, so lookups need no error path beyond a
 * missing track. PoseOf runs the chain: clip path to bare name, name to track by prefix, time to a
 * fraction of one play, fraction to a blended pose, and last the mirroring.
 */
#include "desktop/FighterPose.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

constexpr std::string_view kPoseFile = "anim/Poses";
constexpr std::array<std::string_view, kJointCount> kJointNames = {
    "lean", "tilt", "drop", "armL", "elbowL", "armR", "elbowR", "legL", "kneeL", "legR", "kneeR"};

void Problem(const std::string& what) { Log::Error("[PoseLibrary] " + what); }

// A number of the file as a float; none for a number beyond a float's range,
// which would pose the figure at infinity.
std::optional<float> FloatOf(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused too.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(number);
}

// A text field of an object; empty when absent or not a text.
std::string TextField(const nlohmann::json& entry, const char* field) {
  if (!entry.is_object() || !entry.contains(field) || !entry[field].is_string()) return {};
  return entry[field].get<std::string>();
}

bool ReadKey(const nlohmann::json& entry, const std::string& track, PoseKey& key) {
  const std::optional<float> time =
      entry.is_object() && entry.contains("t") ? FloatOf(entry["t"]) : std::nullopt;
  if (!time) {
    Problem("a key of track \"" + track + "\" has no time \"t\"");
    return false;
  }
  key.time = *time;
  for (const auto& [field, value] : entry.items()) {
    if (field == "t") continue;
    const auto joint = std::find(kJointNames.begin(), kJointNames.end(), field);
    const std::optional<float> angle = FloatOf(value);
    // A bad field costs only itself: the key is kept and that joint stays at 0. Only a missing
    // time rejects the whole key.
    if (joint == kJointNames.end() || !angle) {
      Problem("track \"" + track + "\" has an unknown joint or value \"" + field + "\"");
      continue;
    }
    key.pose.angles[joint - kJointNames.begin()] = *angle;
  }
  return true;
}

std::string_view ClipName(std::string_view clipPath) {
  const std::size_t slash = clipPath.rfind('/');
  return slash == std::string_view::npos ? clipPath : clipPath.substr(slash + 1);
}

}  // namespace

// Lean, tilt and drop belong to no side, so they stay as they are.
Pose Pose::Mirrored() const {
  Pose mirrored = *this;
  std::swap(mirrored[Joint::ArmL], mirrored[Joint::ArmR]);
  std::swap(mirrored[Joint::ElbowL], mirrored[Joint::ElbowR]);
  std::swap(mirrored[Joint::LegL], mirrored[Joint::LegR]);
  std::swap(mirrored[Joint::KneeL], mirrored[Joint::KneeR]);
  return mirrored;
}

Pose PoseTrack::At(float fraction) const {
  if (keys.empty()) return {};
  if (fraction <= keys.front().time) return keys.front().pose;
  if (fraction >= keys.back().time) return keys.back().pose;
  // Finds the first key later than the fraction; the returns above deal with both ends, so a key
  // stands on either side. With keys at 0.2 and 0.6 holding 10 and 30 degrees, a fraction of 0.3
  // blends by 0.25 and gives 15.
  const auto next = std::upper_bound(keys.begin(), keys.end(), fraction,
                                     [](float t, const PoseKey& key) { return t < key.time; });
  const PoseKey& before = *(next - 1);
  const float span = next->time - before.time;
  const float blend = span > 0 ? (fraction - before.time) / span : 1.0f;
  Pose pose;
  for (int joint = 0; joint < kJointCount; ++joint)
    pose.angles[joint] =
        before.pose.angles[joint] + (next->pose.angles[joint] - before.pose.angles[joint]) * blend;
  return pose;
}

PoseLibrary PoseLibrary::Parse(std::string_view text) {
  PoseLibrary library;
  // With exceptions off, malformed text yields a discarded value, which the object check below
  // catches.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    Problem("the pose file is not a JSON object");
    return library;
  }
  // An absent member takes its empty default silently; one of the wrong type is logged below and
  // replaced, so the other member is still read.
  nlohmann::json tracks = document.value("tracks", nlohmann::json::object());
  nlohmann::json families = document.value("families", nlohmann::json::array());
  if (!tracks.is_object()) {
    Problem("\"tracks\" is not an object of tracks by name");
    tracks = nlohmann::json::object();
  }
  if (!families.is_array()) {
    Problem("\"families\" is not a list of families");
    families = nlohmann::json::array();
  }
  for (const auto& [name, entry] : tracks.items()) {
    if (!entry.is_array()) {
      Problem("track \"" + name + "\" is not a list of keys");
      continue;
    }
    PoseTrack track{name, {}};
    for (const auto& keyEntry : entry) {
      PoseKey key;
      if (ReadKey(keyEntry, name, key)) track.keys.push_back(key);
    }
    // At searches by time and takes the first and last keys as the range, so the file's order must
    // not matter.
    std::sort(track.keys.begin(), track.keys.end(),
              [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
    library.tracks_.push_back(std::move(track));
  }
  // Runs after the tracks are complete, since a family stores its track's index. An empty prefix
  // is refused because it would match every clip name.
  for (const auto& entry : families) {
    const std::string prefix = TextField(entry, "prefix");
    const std::string track = TextField(entry, "track");
    const auto found = std::find_if(library.tracks_.begin(), library.tracks_.end(),
                                    [&](const PoseTrack& t) { return t.name == track; });
    if (prefix.empty() || found == library.tracks_.end()) {
      Problem("the family \"" + prefix + "\" names no track \"" + track + "\"");
      continue;
    }
    library.families_.push_back({prefix, static_cast<int>(found - library.tracks_.begin())});
  }
  return library;
}

PoseLibrary PoseLibrary::Load() {
  const auto text = Resources::ReadText(kPoseFile);
  if (!text) return {};  // the reader logged the missing file
  return Parse(*text);
}

const PoseTrack* PoseLibrary::Track(std::string_view name) const {
  for (const PoseTrack& track : tracks_)
    if (track.name == name) return &track;
  return nullptr;
}

const PoseTrack* PoseLibrary::TrackOfClip(std::string_view clipName) const {
  // The first match in file order wins, so a longer prefix must be listed before a shorter one
  // that begins it: after "Punch", a "PunchHigh" family would never be reached.
  for (const Family& family : families_)
    if (clipName.starts_with(family.prefix)) return &tracks_[family.track];
  return Track("Idle");
}

Pose PoseLibrary::PoseOf(std::string_view clipPath, float normalizedTime, bool loop,
                         bool mirror) const {
  const PoseTrack* track = TrackOfClip(ClipName(clipPath));
  if (!track) return {};
  const float fraction =
      loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
  const Pose pose = track->At(fraction);
  return mirror ? pose.Mirrored() : pose;
}

}  // namespace kf
