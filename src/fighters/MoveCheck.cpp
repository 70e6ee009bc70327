/*
 * Walks move data once and gathers two results in a Report: problem lines and the clip names met
 * on the way. WalkMoveSet goes down from the move set through its attack, combo, reaction and grab
 * sets to single moves, and the public functions run a walk and keep one of the two results. A
 * problem is placed by the origin of the record that holds it, so one inside a shared set names
 * that set's own file, not the move set that refers to it. Nothing is changed or stopped by a
 * problem; the walk goes on to the next record.
 */
#include "fighters/MoveCheck.h"

#include <algorithm>

#include "fighters/ReactionFields.h"
#include "platform/scene/Fields.h"

namespace kf {
namespace {

// Completes the sentence that Report::Add begins with the file and field, so it starts with a
// verb, as the other problem texts here do.
constexpr std::string_view kPickedAtRandom =
    "is empty, but one of its elements is picked at random";

// "_attacks" + "[2]" → "_attacks[2]"; "_attacks[2]" + "Attack" → "_attacks[2].Attack".
std::string Join(std::string_view path, std::string_view field) {
  // Either part may be empty: a record at the root of its file has an empty path, and a problem
  // with the record itself has an empty field. Neither case may leave a stray dot.
  if (path.empty()) return std::string(field);
  if (field.empty()) return std::string(path);
  return std::string(path) + (field.front() == '[' ? "" : ".") + std::string(field);
}

// Takes a whole path as well as a bare name, so calls can be nested: "_combos[0]._movementSets"
// with 2 gives "_combos[0]._movementSets[2]".
std::string Index(std::string_view field, size_t index) {
  return std::string(field) + "[" + std::to_string(index) + "]";
}

// Collects the results of one walk. Both lists keep the order in which the walk met things.
class Report {
 public:
  // Adds "file: field 'path' problem" for a field of the record authored at `at`.
  void Add(const ContentOrigin& at, std::string_view field, std::string_view problem) {
    // For a set written in place, at.field is its path inside the outer file: "_punches[0]" with
    // "_attacks[1]" gives "_punches[0]._attacks[1]".
    const std::string path = Join(at.field, field);
    lines_.push_back(Fields::Place(at.file, path) + " " + std::string(problem));
  }
  // Moves the lines out, so call it once, when the walk is done.
  std::vector<std::string> Take() { return std::move(lines_); }
  // Every clip name the walk meets, once each.
  void NoteClip(const std::string& clip) {
    if (std::find(clips_.begin(), clips_.end(), clip) == clips_.end()) clips_.push_back(clip);
  }
  std::vector<std::string> TakeClips() { return std::move(clips_); }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> clips_;
};

// An empty name is reported instead of noted, so the list of clips to load holds no empty entry.
void CheckClip(Report& report, const ContentOrigin& at, std::string_view field,
               const std::string& clip) {
  if (clip.empty())
    report.Add(at, field, "has no clip name");
  else
    report.NoteClip(clip);
}

void CheckAnimation(Report& report, const ContentOrigin& at, std::string_view field,
                    const AnimationO& animation) {
  CheckClip(report, at, Join(field, "_animation"), animation._animation);
}

// Says nothing about an empty list, which is fine for custom reactions; a caller that needs at
// least one clip reports that itself.
void CheckAnimations(Report& report, const ContentOrigin& at, std::string_view field,
                     const std::vector<AnimationO>& animations) {
  for (size_t i = 0; i < animations.size(); ++i)
    CheckAnimation(report, at, Index(field, i), animations[i]);
}

void CheckAttackIn(Report& report, const ContentOrigin& at, std::string_view field,
                   const AttackO& attack) {
  CheckAnimation(report, at, Join(field, "Attack"), attack.Attack);
  // The loader keeps any direction number, so the value may lie outside the enumeration; the
  // message shows it as a plain number.
  const int direction = static_cast<int>(attack._attackDirection);
  if (attack._attackDirection != AttackDirection::Left &&
      attack._attackDirection != AttackDirection::Right)
    report.Add(at, Join(field, "_attackDirection"),
               "is " + std::to_string(direction) +
                   ", neither Left nor Right: the victim would get no reaction clip");
  // Written as a negated "both above zero" so that a NaN size, for which every comparison is
  // false, is reported too.
  if (!(attack.CollSize.x > 0 && attack.CollSize.y > 0))
    report.Add(at, Join(field, "CollSize"), "must be above zero in x and y: the hit box is empty");
  CheckAnimations(report, at, Join(field, "_customReactions"), attack._customReactions);
}

// How a fighter uses an attack set.
struct AttackSetUse {
  bool chain =
      false;  // indexed by the chain counter, which the punch and kick chains keep in range
  bool ultimate = false;  // every move must end the power-up
};

// `usedAs` is the move set's field that led here. It goes into the message because the same set
// can be fine in one role and wrong in another, while the line's place names only the set.
void CheckAttackSet(Report& report, const AttackSet& set, std::string_view usedAs,
                    AttackSetUse use) {
  const ContentOrigin& at = set.origin;
  if (set._attacks.empty()) report.Add(at, "_attacks", kPickedAtRandom);
  if (set._comboStyle && !use.chain)
    report.Add(at, "_comboStyle",
               "is true, but as " + std::string(usedAs) +
                   " the set is indexed by a chain counter that can run past its end");
  for (size_t i = 0; i < set._attacks.size(); ++i) {
    CheckAttackIn(report, at, Index("_attacks", i), set._attacks[i]);
    if (use.ultimate && !set._attacks[i]._isUltimate)
      report.Add(at, Index("_attacks", i) + "._isUltimate",
                 "is false, but as " + std::string(usedAs) +
                     " the move must end the power-up as an ultimate");
  }
}

// The index is read as decimal digits, one for each press: 121 is punch, kick, punch and passes,
// while 13 has a digit with no button and 1212 is a press too long.
bool TriggerableComboIndex(int comboIndex) {
  const std::string digits = std::to_string(comboIndex);
  if (comboIndex <= 0 || digits.size() > 3) return false;
  return digits.find_first_not_of("12") == std::string::npos;
}

void CheckComboSet(Report& report, const ComboSet& set) {
  const ContentOrigin& at = set.origin;
  for (size_t i = 0; i < set._combos.size(); ++i) {
    const ComboO& combo = set._combos[i];
    const std::string field = Index("_combos", i);
    if (!TriggerableComboIndex(combo._comboIndex))
      report.Add(at, field + "._comboIndex",
                 "is " + std::to_string(combo._comboIndex) +
                     ", which no button sequence triggers (one to three presses: 1 punch, 2 kick)");
    // Compares with earlier entries only, so the first holder of an index is not reported. The
    // break leaves one line for each repeat: three entries with index 12 give two lines, both
    // naming the first.
    for (size_t earlier = 0; earlier < i; ++earlier)
      if (set._combos[earlier]._comboIndex == combo._comboIndex) {
        report.Add(at, field + "._comboIndex",
                   "repeats " + Index("_combos", earlier) + ", which is found first");
        break;
      }
    if (combo._movementSets.empty()) report.Add(at, field + "._movementSets", kPickedAtRandom);
    for (size_t k = 0; k < combo._movementSets.size(); ++k) {
      const auto& performance = combo._movementSets[k];
      // A null entry must be skipped after its report, since everything below reads through the
      // pointer.
      if (!performance) {
        report.Add(at, Index(field + "._movementSets", k), "holds no set");
        continue;
      }
      // From here on problems are placed at the performance's own origin, as it may come from
      // another file than the combo set.
      if (performance->_movements.empty())
        report.Add(performance->origin, "_movements", "is empty: the combo would do nothing");
      for (size_t m = 0; m < performance->_movements.size(); ++m)
        CheckAttackIn(report, performance->origin, Index("_movements", m) + "._attack",
                      performance->_movements[m]._attack);
    }
  }
}

// The strike, the release and the two matching reactions are required in every move of the grab.
void CheckGrabSet(Report& report, const GrabSet& set) {
  const ContentOrigin& at = set.origin;
  if (set._grabbCombos.empty())
    report.Add(at, "_grabbCombos", "is empty, but a grab plays its moves in order");
  for (size_t i = 0; i < set._grabbCombos.size(); ++i) {
    const GrabAnimations& move = set._grabbCombos[i];
    const std::string field = Index("_grabbCombos", i);
    CheckClip(report, at, field + ".Attack", move.Attack);
    CheckClip(report, at, field + ".AttackRelease", move.AttackRelease);
    CheckClip(report, at, field + ".Reaction", move.Reaction);
    CheckClip(report, at, field + ".ReactionRelease", move.ReactionRelease);
    // The holds and the knock-out are optional, but played when named.
    for (const std::string* optional : {&move.AttackIdle, &move.AttackKO, &move.ReactionIdle})
      if (!optional->empty()) report.NoteClip(*optional);
  }
}

void CheckReactionSet(Report& report, const ReactionSet& set) {
  // The table pairs each array's authored name with its member pointer, so an array added there is
  // checked here without further code.
  for (const ReactionField& field : kReactionFields) {
    const std::vector<AnimationO>& clips = set.*field.array;
    if (clips.empty()) report.Add(set.origin, field.name, kPickedAtRandom);
    CheckAnimations(report, set.origin, field.name, clips);
  }
}

// Checks a list of sets, handing each one present to `checkOne`. The loader leaves a null in the
// list for a set it could not load, so the index reported here is still the authored one.
template <typename Set, typename CheckOne>
void CheckSetList(Report& report, const ContentOrigin& at, std::string_view field,
                  const std::vector<std::shared_ptr<Set>>& sets, CheckOne checkOne) {
  if (sets.empty()) report.Add(at, field, kPickedAtRandom);
  for (size_t i = 0; i < sets.size(); ++i) {
    if (sets[i])
      checkOne(*sets[i]);
    else
      report.Add(at, Index(field, i), "holds no set");
  }
}

// The single attack sets of a move set and who must have them.
struct SingleAttackSet {
  std::string_view field;
  // A pointer to the MoveSet member, so that one loop can check all the sets in the table.
  AttackSetRef MoveSet::*set;
  // Decides only whether a missing set is reported for an enemy; one that is present is checked
  // for either user.
  bool playerOnly;
  bool ultimate;
};

constexpr SingleAttackSet kSingleAttackSets[] = {
    {"_powerPunchs", &MoveSet::_powerPunchs, true, false},
    {"_ultimateSkill", &MoveSet::_ultimateSkill, true, true},
    {"_flyingPunchs", &MoveSet::_flyingPunchs, false, false},
    {"_flyingKicks", &MoveSet::_flyingKicks, false, false},
    {"_punchBacks", &MoveSet::_punchBacks, true, false},
    {"_kickBacks", &MoveSet::_kickBacks, true, false},
    {"_jumpPunches", &MoveSet::_jumpPunches, false, false},
    {"_jumpKicks", &MoveSet::_jumpKicks, false, false},
    {"_groundPunches", &MoveSet::_groundPunches, false, false},
    {"_groundKicks", &MoveSet::_groundKicks, false, false},
};  // _powerKicks is carried but never played, so it is not checked

// Walks every record of the move set, noting problems and clip names.
void WalkMoveSet(Report& report, const MoveSet& moves, MoveSetUser user) {
  const ContentOrigin& at = moves.origin;
  CheckAnimation(report, at, "_idle", moves._idle);
  CheckAnimation(report, at, "_walk", moves._walk);
  CheckAnimation(report, at, "_grabEmpty", moves._grabEmpty);

  const auto chain = [&](std::string_view usedAs) {
    // The inner lambda outlives the call that makes it, so it must copy `usedAs`; a reference to
    // that parameter would dangle.
    return [&report, usedAs](const AttackSet& set) {
      CheckAttackSet(report, set, usedAs, {.chain = true});
    };
  };
  CheckSetList(report, at, "_punches", moves._punches, chain("_punches"));
  CheckSetList(report, at, "_kicks", moves._kicks, chain("_kicks"));

  for (const SingleAttackSet& single : kSingleAttackSets) {
    const AttackSetRef& set = moves.*single.set;
    // A set that failed to load is null like one left out, and is reported as missing in the same
    // way.
    if (set)
      CheckAttackSet(report, *set, single.field, {.chain = false, .ultimate = single.ultimate});
    else if (user == MoveSetUser::Player || !single.playerOnly)
      report.Add(at, single.field, "is missing");
  }

  if (moves._combo) CheckComboSet(report, *moves._combo);  // no combos is allowed
  if (moves._reactions)
    CheckReactionSet(report, *moves._reactions);
  else
    report.Add(at, "_reactions", "is missing");

  const auto grab = [&report](const GrabSet& set) { CheckGrabSet(report, set); };
  CheckSetList(report, at, "_flyingGrabs", moves._flyingGrabs, grab);
  CheckSetList(report, at, "_standingGrabs", moves._standingGrabs, grab);
  CheckSetList(report, at, "_groundGrabs", moves._groundGrabs, grab);
}

}  // namespace

std::vector<std::string> CheckMoveSet(const MoveSet& moves, MoveSetUser user) {
  Report report;
  WalkMoveSet(report, moves, user);
  return report.Take();
}

// The user only affects which missing sets are reported, and those lines are dropped here, so
// either value would give the same clips.
std::vector<std::string> ClipNamesOf(const MoveSet& moves) {
  Report report;
  WalkMoveSet(report, moves, MoveSetUser::Enemy);
  return report.TakeClips();
}

// `field` leads every path in the result: "_attack" gives "_attack.CollSize", and an empty one
// gives just "CollSize", both below the field of `at` if it has one.
std::vector<std::string> CheckAttack(const AttackO& attack, const ContentOrigin& at,
                                     std::string_view field) {
  Report report;
  CheckAttackIn(report, at, field, attack);
  return report.Take();
}

}  // namespace kf
