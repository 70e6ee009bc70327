#pragma once
// The weapons of a street, kept in one place: every weapon made in the level
// and not yet used up, and of those the ones not in flight, which fighters look
// through for one to pick up (a held weapon stays listed; its picked flag keeps
// it out of reach). Weapons enter when they are made, leave the free list while
// thrown and come back on landing, and leave for good when used up.
//
// Of the available weapons, those not held are kept apart as well, so that a
// fighter looking for one in reach looks at the few lying in the street, not
// at every weapon in every hand.
#include <vector>

#include "platform/scene/Object.h"

namespace kf {

class Weapons;

class StreetWeapons {
 public:
  // Room for the weapons of a busy street, so that a fight adds none.
  StreetWeapons();

  // A weapon made in the street: listed once in both lists.
  void Add(Weapons& weapon);
  // Thrown: out of the free list until it lands.
  void TakeOutOfReach(Weapons& weapon);
  // Landed with throws left: free again (listed once).
  void BackInReach(Weapons& weapon);
  // Used up: out of both lists.
  void Remove(Weapons& weapon);

  // A weapon was taken in hand or let go.
  void HoldingChanged() { lyingDirty_ = true; }

  const std::vector<Handle<Weapons>>& Available() const { return _availableWeapons; }
  // The available weapons not held, in the same order. One taken in hand since
  // the last change was told may still be listed: check `_picked()`.
  const std::vector<Handle<Weapons>>& Lying();
  const std::vector<Handle<Weapons>>& All() const { return _allWeapons; }
  bool IsAvailable(const Weapons& weapon) const;
  bool IsListed(const Weapons& weapon) const;

 private:
  std::vector<Handle<Weapons>> _allWeapons;
  std::vector<Handle<Weapons>> _availableWeapons;
  std::vector<Handle<Weapons>> lying_;
  bool lyingDirty_ = true;
};

}  // namespace kf
