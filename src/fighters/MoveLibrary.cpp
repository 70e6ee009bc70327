#include "fighters/MoveLibrary.h"

#include <map>

#include "fighters/MoveCheck.h"
#include "fighters/ReactionFields.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/core/NumberText.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

int filesRead = 0;

// ---- Value records ----

// A clip played at a rate of 0 stands still and one below 0 runs backwards:
// either way the move never plays to its end and the fighter is stuck in it.
// Such a rate is refused and the one before it kept.
void ReadPlaybackRate(const Fields& fields, std::string_view key, float& rate) {
  float read = rate;
  if (!fields.Read(key, read)) return;
  if (read > 0) {
    rate = read;
    return;
  }
  fields.Error(key,
               "is " + ShortestText(read) + ", not above 0: the clip would never play to its end");
}

// A hit box with no reach or no height hits nothing, so the move could never
// land: such a size is refused and the one before it kept.
void ReadHitBox(const Fields& fields, vec2& size) {
  vec2 read = size;
  if (!fields.Read("CollSize", read)) return;
  if (read.x > 0 && read.y > 0) {
    size = read;
    return;
  }
  fields.Error("CollSize", "is [" + ShortestText(read.x) + ", " + ShortestText(read.y) +
                               "], not above 0 in x and y: the hit box would be empty");
}

AnimationO ReadAnimation(const Fields& fields) {
  AnimationO animation;
  MoveLibrary::ReadAnimation(fields, animation);
  return animation;
}

std::vector<AnimationO> ReadAnimations(const Fields& fields, std::string_view key) {
  std::vector<AnimationO> animations;
  for (const Fields& element : fields.Elements(key)) animations.push_back(ReadAnimation(element));
  return animations;
}

AttackO ReadAttack(const Fields& fields) {
  AttackO attack;
  attack.Attack = ReadAnimation(fields.Child("Attack"));
  fields.ReadEnum("_attackStyle", "AttackStyle", kAttackStyleNames, attack._attackStyle);
  fields.ReadEnum("_attackType", "AttackType", kAttackTypeNames, attack._attackType);
  // Any direction number is kept: the game gives it no reaction clip, and the
  // content check reports it.
  fields.ReadEnum("_attackDirection", "AttackDirection", kAttackDirectionNames,
                  attack._attackDirection, Fields::Numbers::Any);
  fields.Read("_hitPosition", attack._hitPosition);
  fields.Read("_poweredAttack", attack._poweredAttack);
  fields.Read("_knockDown", attack._knockDown);
  ReadHitBox(fields, attack.CollSize);
  attack._customReactions = ReadAnimations(fields, "_customReactions");
  fields.Read("_isUltimate", attack._isUltimate);
  return attack;
}

GrabAnimations ReadGrabAnimations(const Fields& fields) {
  GrabAnimations grab;
  fields.Read("Attack", grab.Attack);
  fields.Read("AttackIdle", grab.AttackIdle);
  fields.Read("AttackRelease", grab.AttackRelease);
  fields.Read("AttackKO", grab.AttackKO);
  fields.Read("Reaction", grab.Reaction);
  fields.Read("ReactionIdle", grab.ReactionIdle);
  fields.Read("ReactionRelease", grab.ReactionRelease);
  fields.Read("_grounded", grab._grounded);
  ReadPlaybackRate(fields, "_animSpeed", grab._animSpeed);
  fields.Read("_hitPosition", grab._hitPosition);
  return grab;
}

// ---- Set assets, each read from the root of its file or from an object in place ----

template <typename Set>
std::shared_ptr<Set> ReadSet(const Fields& fields, std::string_view key);

void ReadAsset(const Fields& fields, AttackSet& set) {
  fields.Read("_comboStyle", set._comboStyle);
  for (const Fields& element : fields.Elements("_attacks"))
    set._attacks.push_back(ReadAttack(element));
}

void ReadAsset(const Fields& fields, ComboMovementSet& set) {
  for (const Fields& element : fields.Elements("_movements")) {
    ComboMovement movement;
    element.Read("_delay", movement._delay);
    movement._attack = ReadAttack(element.Child("_attack"));
    set._movements.push_back(std::move(movement));
  }
}

void ReadAsset(const Fields& fields, ComboSet& set) {
  for (const Fields& element : fields.Elements("_combos")) {
    ComboO combo;
    element.Read("_comboIndex", combo._comboIndex);
    for (const Fields& movementSet : element.Elements("_movementSets"))
      combo._movementSets.push_back(ReadSet<ComboMovementSet>(movementSet, {}));
    set._combos.push_back(std::move(combo));
  }
}

void ReadAsset(const Fields& fields, GrabSet& set) {
  // _comboInd is the run-time step counter and is not authored.
  fields.Read("_grapPosition", set._grapPosition);
  fields.Read("_releaseTime", set._releaseTime);
  for (const Fields& element : fields.Elements("_grabbCombos"))
    set._grabbCombos.push_back(ReadGrabAnimations(element));
  fields.Read("_releaseAnimSpeed", set._releaseAnimSpeed);
}

void ReadAsset(const Fields& fields, ReactionSet& set) {
  for (const ReactionField& field : kReactionFields)
    set.*field.array = ReadAnimations(fields, field.name);
}

// A document of move data, parsed once; null fields (and an error line) when
// it is not JSON or not an object.
Fields ParseMoveDocument(const std::string& text, std::string source) {
  const Fields root = Fields::Parse(text, std::move(source));
  if (root.Has({}) && !root.IsObject()) {
    root.Error({}, "must be an object");
    return {};
  }
  return root;
}

// ---- The shared cache ----

template <typename Set>
std::map<std::string, std::shared_ptr<Set>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<Set>, std::less<>> cache;
  return cache;
}

template <typename Set>
Set ParseAsset(const std::string& text, std::string source) {
  const Fields root = ParseMoveDocument(text, source);
  Set set;
  ReadAsset(root, set);
  root.ReportUnknownFields();
  set.origin = {std::move(source), {}};
  return set;
}

// A missing or broken file is kept as null too, so that it is reported once.
template <typename Set>
std::shared_ptr<Set> SharedSetAt(std::string_view path) {
  auto& cache = Cache<Set>();
  if (const auto found = cache.find(path); found != cache.end()) return found->second;
  std::shared_ptr<Set> set;
  ++filesRead;
  if (const auto text = Resources::ReadText(path)) {
    const Fields root = ParseMoveDocument(*text, std::string(path) + ".json");
    if (root.IsObject()) {
      set = std::make_shared<Set>();
      ReadAsset(root, *set);
      root.ReportUnknownFields();
      set->origin = {root.source(), {}};
    }
  }
  cache.emplace(std::string(path), set);
  return set;
}

// A set field holds a resource path (a shared set) or an object (a set of its
// own); the empty key reads a list's element itself.
template <typename Set>
std::shared_ptr<Set> ReadSet(const Fields& fields, std::string_view key) {
  if (!fields.Has(key)) return nullptr;
  if (fields.IsText(key)) {
    std::string path;
    fields.Read(key, path);
    std::shared_ptr<Set> set = SharedSetAt<Set>(path);
    if (!set) fields.Error(key, "names the set \"" + path + "\", which could not be loaded");
    return set;
  }
  if (fields.IsObject(key)) {
    const Fields inPlace = key.empty() ? fields : fields.Child(key);
    auto set = std::make_shared<Set>();
    ReadAsset(inPlace, *set);
    set->origin = {inPlace.source(), inPlace.PathOf()};
    return set;
  }
  fields.Error(key, "must be a set's resource path or a set written in place");
  return nullptr;
}

template <typename Set>
std::vector<std::shared_ptr<Set>> ReadSetList(const Fields& fields, std::string_view key) {
  std::vector<std::shared_ptr<Set>> sets;
  for (const Fields& element : fields.Elements(key)) sets.push_back(ReadSet<Set>(element, {}));
  return sets;
}

void ReadMoves(const Fields& fields, MoveSet& moves) {
  // Every fighter stands in its idle clip: a set without one cannot be played.
  if (fields.Require("_idle")) moves._idle = ReadAnimation(fields.Child("_idle"));
  moves._walk = ReadAnimation(fields.Child("_walk"));
  moves._punches = ReadSetList<AttackSet>(fields, "_punches");
  moves._kicks = ReadSetList<AttackSet>(fields, "_kicks");
  moves._combo = ReadSet<ComboSet>(fields, "_combo");
  moves._powerPunchs = ReadSet<AttackSet>(fields, "_powerPunchs");
  moves._powerKicks = ReadSet<AttackSet>(fields, "_powerKicks");
  moves._ultimateSkill = ReadSet<AttackSet>(fields, "_ultimateSkill");
  moves._flyingPunchs = ReadSet<AttackSet>(fields, "_flyingPunchs");
  moves._flyingKicks = ReadSet<AttackSet>(fields, "_flyingKicks");
  moves._punchBacks = ReadSet<AttackSet>(fields, "_punchBacks");
  moves._kickBacks = ReadSet<AttackSet>(fields, "_kickBacks");
  moves._jumpPunches = ReadSet<AttackSet>(fields, "_jumpPunches");
  moves._jumpKicks = ReadSet<AttackSet>(fields, "_jumpKicks");
  moves._groundPunches = ReadSet<AttackSet>(fields, "_groundPunches");
  moves._groundKicks = ReadSet<AttackSet>(fields, "_groundKicks");
  moves._reactions = ReadSet<ReactionSet>(fields, "_reactions");
  moves._grabEmpty = ReadAnimation(fields.Child("_grabEmpty"));
  moves._flyingGrabs = ReadSetList<GrabSet>(fields, "_flyingGrabs");
  moves._standingGrabs = ReadSetList<GrabSet>(fields, "_standingGrabs");
  moves._groundGrabs = ReadSetList<GrabSet>(fields, "_groundGrabs");
}

}  // namespace

std::shared_ptr<AttackSet> MoveLibrary::AttackSetAt(std::string_view path) {
  return SharedSetAt<AttackSet>(path);
}
std::shared_ptr<ComboSet> MoveLibrary::ComboSetAt(std::string_view path) {
  return SharedSetAt<ComboSet>(path);
}
std::shared_ptr<ComboMovementSet> MoveLibrary::ComboMovementSetAt(std::string_view path) {
  return SharedSetAt<ComboMovementSet>(path);
}
std::shared_ptr<GrabSet> MoveLibrary::GrabSetAt(std::string_view path) {
  return SharedSetAt<GrabSet>(path);
}
std::shared_ptr<ReactionSet> MoveLibrary::ReactionSetAt(std::string_view path) {
  return SharedSetAt<ReactionSet>(path);
}

std::shared_ptr<const MoveSet> MoveLibrary::MoveSetAt(std::string_view path) {
  auto& cache = Cache<const MoveSet>();
  if (const auto found = cache.find(path); found != cache.end()) return found->second;
  auto moves = std::make_shared<const MoveSet>(LoadMoveSet(path));
  // Clips load with the first fighter, not at a move's first use in a fight.
  for (const std::string& clip : ClipNamesOf(*moves))
    AnimationAssets::LoadClip("anim/clips/" + clip);
  cache.emplace(std::string(path), moves);
  return moves;
}

MoveSet MoveLibrary::LoadMoveSet(std::string_view path) {
  ++filesRead;
  const auto text = Resources::ReadText(path);
  if (!text) {
    MoveSet none;
    none.origin = {std::string(path) + ".json", {}};
    return none;
  }
  return ParseMoveSet(*text, std::string(path) + ".json");
}

MoveSet MoveLibrary::ParseMoveSet(const std::string& text, std::string source) {
  const Fields root = ParseMoveDocument(text, source);
  MoveSet moves;
  ReadMoves(root, moves);
  root.ReportUnknownFields();
  moves.origin = {std::move(source), {}};
  return moves;
}

void MoveLibrary::ReadAnimation(const Fields& fields, AnimationO& out) {
  fields.Read("_animation", out._animation);
  ReadPlaybackRate(fields, "_animationSpeed", out._animationSpeed);
  fields.Read("_mirrorAnimation", out._mirrorAnimation);
}

AttackSet MoveLibrary::ParseAttackSet(const std::string& text, std::string source) {
  return ParseAsset<AttackSet>(text, std::move(source));
}
GrabSet MoveLibrary::ParseGrabSet(const std::string& text, std::string source) {
  return ParseAsset<GrabSet>(text, std::move(source));
}
ReactionSet MoveLibrary::ParseReactionSet(const std::string& text, std::string source) {
  return ParseAsset<ReactionSet>(text, std::move(source));
}
ComboSet MoveLibrary::ParseComboSet(const std::string& text, std::string source) {
  return ParseAsset<ComboSet>(text, std::move(source));
}

void MoveLibrary::Unload() {
  Cache<const MoveSet>().clear();
  Cache<AttackSet>().clear();
  Cache<ComboSet>().clear();
  Cache<ComboMovementSet>().clear();
  Cache<GrabSet>().clear();
  Cache<ReactionSet>().clear();
  filesRead = 0;
}

int MoveLibrary::FilesRead() { return filesRead; }

}  // namespace kf
