#include "fighters/MoveLibrary.h"

#include <map>

#include "fighters/MoveNode.h"
#include "fighters/ReactionFields.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

using Json = nlohmann::json;

int filesRead = 0;

// ---- Value records ----

AnimationO ReadAnimation(const MoveNode& node) {
  AnimationO animation;
  node.RejectUnknownKeys({"_animation", "_animationSpeed", "_mirrorAnimation"}, "AnimationO");
  node.fields().Read("_animation", animation._animation);
  node.fields().Read("_animationSpeed", animation._animationSpeed);
  node.fields().Read("_mirrorAnimation", animation._mirrorAnimation);
  return animation;
}

std::vector<AnimationO> ReadAnimations(const MoveNode& node, std::string_view key) {
  std::vector<AnimationO> animations;
  for (const MoveNode& element : node.Elements(key)) animations.push_back(ReadAnimation(element));
  return animations;
}

AttackO ReadAttack(const MoveNode& node) {
  AttackO attack;
  node.RejectUnknownKeys(
      {"Attack", "_attackStyle", "_attackType", "_attackDirection", "_hitPosition",
       "_poweredAttack", "_knockDown", "CollSize", "_customReactions", "_isUltimate"},
      "AttackO");
  attack.Attack = ReadAnimation(node.Child("Attack"));
  node.ReadEnum("_attackStyle", "AttackStyle", kAttackStyleNames, attack._attackStyle);
  node.ReadEnum("_attackType", "AttackType", kAttackTypeNames, attack._attackType);
  // Any direction number is kept: the game gives it no reaction clip, and the
  // content check reports it.
  node.ReadEnum("_attackDirection", "AttackDirection", kAttackDirectionNames,
                attack._attackDirection, /*keepAnyNumber=*/true);
  node.fields().Read("_hitPosition", attack._hitPosition);
  node.fields().Read("_poweredAttack", attack._poweredAttack);
  node.fields().Read("_knockDown", attack._knockDown);
  node.fields().Read("CollSize", attack.CollSize);
  attack._customReactions = ReadAnimations(node, "_customReactions");
  node.fields().Read("_isUltimate", attack._isUltimate);
  return attack;
}

GrabAnimations ReadGrabAnimations(const MoveNode& node) {
  GrabAnimations grab;
  node.RejectUnknownKeys(
      {"Attack", "AttackIdle", "AttackRelease", "AttackKO", "Reaction", "ReactionIdle",
       "ReactionRelease", "_grounded", "_animSpeed", "_hitPosition"},
      "GrabAnimations");
  node.fields().Read("Attack", grab.Attack);
  node.fields().Read("AttackIdle", grab.AttackIdle);
  node.fields().Read("AttackRelease", grab.AttackRelease);
  node.fields().Read("AttackKO", grab.AttackKO);
  node.fields().Read("Reaction", grab.Reaction);
  node.fields().Read("ReactionIdle", grab.ReactionIdle);
  node.fields().Read("ReactionRelease", grab.ReactionRelease);
  node.fields().Read("_grounded", grab._grounded);
  node.fields().Read("_animSpeed", grab._animSpeed);
  node.fields().Read("_hitPosition", grab._hitPosition);
  return grab;
}

// ---- Set assets, each read from the root of its file or from an object in place ----

template <typename Set>
std::shared_ptr<Set> ReadSetRef(const MoveNode& value, const Fields& at, std::string_view key);

void ReadAsset(const MoveNode& node, AttackSet& set) {
  node.RejectUnknownKeys({"_comboStyle", "_attacks"}, "AttackSet");
  node.fields().Read("_comboStyle", set._comboStyle);
  for (const MoveNode& element : node.Elements("_attacks"))
    set._attacks.push_back(ReadAttack(element));
}

void ReadAsset(const MoveNode& node, ComboMovementSet& set) {
  node.RejectUnknownKeys({"_movements"}, "ComboMovementSet");
  for (const MoveNode& element : node.Elements("_movements")) {
    element.RejectUnknownKeys({"_delay", "_attack"}, "ComboMovement");
    ComboMovement movement;
    element.fields().Read("_delay", movement._delay);
    movement._attack = ReadAttack(element.Child("_attack"));
    set._movements.push_back(std::move(movement));
  }
}

void ReadAsset(const MoveNode& node, ComboSet& set) {
  node.RejectUnknownKeys({"_combos"}, "ComboSet");
  for (const MoveNode& element : node.Elements("_combos")) {
    element.RejectUnknownKeys({"_comboIndex", "_movementSets"}, "ComboO");
    ComboO combo;
    element.fields().Read("_comboIndex", combo._comboIndex);
    for (const MoveNode& movementSet : element.Elements("_movementSets"))
      combo._movementSets.push_back(
          ReadSetRef<ComboMovementSet>(movementSet, movementSet.fields(), {}));
    set._combos.push_back(std::move(combo));
  }
}

void ReadAsset(const MoveNode& node, GrabSet& set) {
  // _comboInd is the run-time step counter and is not authored.
  node.RejectUnknownKeys({"_grapPosition", "_releaseTime", "_grabbCombos", "_releaseAnimSpeed"},
                         "GrabSet");
  node.fields().Read("_grapPosition", set._grapPosition);
  node.fields().Read("_releaseTime", set._releaseTime);
  for (const MoveNode& element : node.Elements("_grabbCombos"))
    set._grabbCombos.push_back(ReadGrabAnimations(element));
  node.fields().Read("_releaseAnimSpeed", set._releaseAnimSpeed);
}

void ReadAsset(const MoveNode& node, ReactionSet& set) {
  for (const std::string& key : node.fields().Keys()) {
    bool known = false;
    for (const ReactionField& field : kReactionFields) known = known || field.name == key;
    if (!known) node.fields().Error(key, "is not an authored field of ReactionSet");
  }
  for (const ReactionField& field : kReactionFields)
    set.*field.array = ReadAnimations(node, field.name);
}

// ---- The shared cache ----

template <typename Set>
std::map<std::string, std::shared_ptr<Set>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<Set>, std::less<>> cache;
  return cache;
}

template <typename Set>
Set ParseAsset(const std::string& text, std::string source) {
  const MoveDocument document = ParseMoveDocument(text, source);
  Set set;
  ReadAsset(document.root, set);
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
    const MoveDocument document = ParseMoveDocument(*text, std::string(path) + ".json");
    if (document.root.fields().IsObject()) {
      set = std::make_shared<Set>();
      ReadAsset(document.root, *set);
      set->origin = {std::string(path) + ".json", {}};
    }
  }
  cache.emplace(std::string(path), set);
  return set;
}

// A set field holds a resource path (a shared set) or an object (a set of its
// own). `value` is the field's value, `at` and `key` name it in error lines.
template <typename Set>
std::shared_ptr<Set> ReadSetRef(const MoveNode& value, const Fields& at, std::string_view key) {
  const Json* raw = value.Raw();
  if (!raw) return nullptr;
  if (raw->is_string()) {
    const std::string path = raw->get<std::string>();
    std::shared_ptr<Set> set = SharedSetAt<Set>(path);
    if (!set) at.Error(key, "names the set \"" + path + "\", which could not be loaded");
    return set;
  }
  if (raw->is_object()) {
    auto set = std::make_shared<Set>();
    ReadAsset(value, *set);
    set->origin = {at.source(), value.FieldPath()};
    return set;
  }
  at.Error(key, "must be a set's resource path or a set written in place");
  return nullptr;
}

// A set-valued field of an object. The value node is built by hand because
// Fields only opens objects, and a path is a text.
template <typename Set>
std::shared_ptr<Set> ReadSetField(const MoveNode& node, std::string_view key) {
  const Json* raw = node.Raw(key);
  if (!raw) return nullptr;
  const MoveNode value = raw->is_object() ? node.Child(key) : MoveNode(Fields(), raw);
  return ReadSetRef<Set>(value, node.fields(), key);
}

template <typename Set>
std::vector<std::shared_ptr<Set>> ReadSetList(const MoveNode& node, std::string_view key) {
  std::vector<std::shared_ptr<Set>> sets;
  for (const MoveNode& element : node.Elements(key))
    sets.push_back(ReadSetRef<Set>(element, element.fields(), {}));
  return sets;
}

void ReadMoves(const MoveNode& node, MoveSet& moves) {
  node.RejectUnknownKeys(
      {"_idle",        "_walk",       "_punches",       "_kicks",        "_combo",
       "_powerPunchs", "_powerKicks", "_ultimateSkill", "_flyingPunchs", "_flyingKicks",
       "_punchBacks",  "_kickBacks",  "_jumpPunches",   "_jumpKicks",    "_groundPunches",
       "_groundKicks", "_reactions",  "_grabEmpty",     "_flyingGrabs",  "_standingGrabs",
       "_groundGrabs"},
      "MoveSet");
  moves._idle = ReadAnimation(node.Child("_idle"));
  moves._walk = ReadAnimation(node.Child("_walk"));
  moves._punches = ReadSetList<AttackSet>(node, "_punches");
  moves._kicks = ReadSetList<AttackSet>(node, "_kicks");
  moves._combo = ReadSetField<ComboSet>(node, "_combo");
  moves._powerPunchs = ReadSetField<AttackSet>(node, "_powerPunchs");
  moves._powerKicks = ReadSetField<AttackSet>(node, "_powerKicks");
  moves._ultimateSkill = ReadSetField<AttackSet>(node, "_ultimateSkill");
  moves._flyingPunchs = ReadSetField<AttackSet>(node, "_flyingPunchs");
  moves._flyingKicks = ReadSetField<AttackSet>(node, "_flyingKicks");
  moves._punchBacks = ReadSetField<AttackSet>(node, "_punchBacks");
  moves._kickBacks = ReadSetField<AttackSet>(node, "_kickBacks");
  moves._jumpPunches = ReadSetField<AttackSet>(node, "_jumpPunches");
  moves._jumpKicks = ReadSetField<AttackSet>(node, "_jumpKicks");
  moves._groundPunches = ReadSetField<AttackSet>(node, "_groundPunches");
  moves._groundKicks = ReadSetField<AttackSet>(node, "_groundKicks");
  moves._reactions = ReadSetField<ReactionSet>(node, "_reactions");
  moves._grabEmpty = ReadAnimation(node.Child("_grabEmpty"));
  moves._flyingGrabs = ReadSetList<GrabSet>(node, "_flyingGrabs");
  moves._standingGrabs = ReadSetList<GrabSet>(node, "_standingGrabs");
  moves._groundGrabs = ReadSetList<GrabSet>(node, "_groundGrabs");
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
  const MoveDocument document = ParseMoveDocument(text, source);
  MoveSet moves;
  ReadMoves(document.root, moves);
  moves.origin = {std::move(source), {}};
  return moves;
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
  Cache<AttackSet>().clear();
  Cache<ComboSet>().clear();
  Cache<ComboMovementSet>().clear();
  Cache<GrabSet>().clear();
  Cache<ReactionSet>().clear();
  filesRead = 0;
}

int MoveLibrary::FilesRead() { return filesRead; }

}  // namespace kf
