#pragma once
// The weapons of a street, kept in one place: every weapon made in the level
// and not yet used up, and of those the ones not in flight, which fighters look
// through for one to pick up (a held weapon stays listed; its picked flag keeps
// it out of reach). Weapons enter when they are made, leave the free list while
// thrown and come back on landing, and leave for good when used up.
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

  const std::vector<Handle<Weapons>>& Available() const { return _availableWeapons; }
  const std::vector<Handle<Weapons>>& All() const { return _allWeapons; }
  bool IsAvailable(const Weapons& weapon) const;
  bool IsListed(const Weapons& weapon) const;

 private:
  std::vector<Handle<Weapons>> _allWeapons;
  std::vector<Handle<Weapons>> _availableWeapons;
};

}  // namespace kf
