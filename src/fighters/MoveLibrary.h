#pragma once
// Loads move data from content and keeps the shared set assets.
//
// A set asset is loaded once per resource path and kept, so fighters that name
// the same set share one object. A set may also be written in place, as a JSON
// object where its path would stand; such a set belongs to its parent alone.
// Enumerations are written by name ("FaceAttack") or by number (0).
//
// Loading never fails outright: a missing file gives a null set, a bad value
// keeps its default, and each problem is logged as an error naming the file
// and the field (a clip rate of 0 or below and a hit box not above 0 in x and
// y are bad values too: no move could be played through or land). Whether the
// data makes a playable fighter is the content check's question (MoveCheck.h).
#include <string>
#include <string_view>

#include "fighters/MoveRecords.h"

namespace kf {

class Fields;

class MoveLibrary {
 public:
  // Shared set assets by resource path ("moves/attacks/BrawlerJabChain");
  // null when the file is missing or is not JSON (logged once per path).
  static std::shared_ptr<AttackSet> AttackSetAt(std::string_view path);
  static std::shared_ptr<ComboSet> ComboSetAt(std::string_view path);
  static std::shared_ptr<ComboMovementSet> ComboMovementSetAt(std::string_view path);
  static std::shared_ptr<GrabSet> GrabSetAt(std::string_view path);
  static std::shared_ptr<ReactionSet> ReactionSetAt(std::string_view path);

  // A fighter's move set from its file ("moves/Lumberjack"), read once per path
  // with every clip it plays loaded, and shared read-only by every fighter
  // that names it. A missing file gives an empty set (logged once).
  static std::shared_ptr<const MoveSet> MoveSetAt(std::string_view path);
  // The same read afresh (the content check); the sets it names come from the
  // shared cache.
  static MoveSet LoadMoveSet(std::string_view path);
  // The same from a document in hand; `source` names it in error lines.
  static MoveSet ParseMoveSet(const std::string& text, std::string source);
  // A single set asset from a document in hand (not cached).
  static AttackSet ParseAttackSet(const std::string& text, std::string source);
  static GrabSet ParseGrabSet(const std::string& text, std::string source);
  static ReactionSet ParseReactionSet(const std::string& text, std::string source);
  static ComboSet ParseComboSet(const std::string& text, std::string source);

  // An animation record in place ({"_animation": "Lift"}), onto `out`'s values.
  static void ReadAnimation(const Fields& fields, AnimationO& out);

  // Forgets every cached set (tests, content reloads); fighters keep theirs.
  static void Unload();
  // How many set files have been read since the last Unload.
  static int FilesRead();
};

}  // namespace kf
