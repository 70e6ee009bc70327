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
#include <cstdint>
#include <vector>

#include "platform/scene/Object.h"

namespace kf {

class Weapons;

class StreetWeapons {
 public:
  // Room for the weapons of a busy street, so that a fight adds none.
  StreetWeapons();
  // The lying weapons stop being watched: they may outlive the street.
  ~StreetWeapons();
  StreetWeapons(const StreetWeapons&) = delete;
  StreetWeapons& operator=(const StreetWeapons&) = delete;

  // A weapon made in the street: listed once in both lists.
  void Add(Weapons& weapon);
  // Thrown: out of the free list until it lands.
  void TakeOutOfReach(Weapons& weapon);
  // Landed with throws left: free again (listed once).
  void BackInReach(Weapons& weapon);
  // Used up: out of both lists.
  void Remove(Weapons& weapon);

  // A weapon was taken in hand or let go.
  void HoldingChanged() { Changed(); }
  // A weapon's object is being destroyed: its handles soon answer "gone".
  void WeaponGone() { Changed(); }

  // Grows with every change of the lists or of a weapon's holding. With
  // `LyingPlacementChanges()` and a fighter's own place it tells a fighter at a
  // glance that what lies within its reach is as it was.
  std::uint32_t changes() const { return changes_; }
  // Grows whenever one of the lying weapons may have moved: each lying
  // weapon's transform counts its placement changes into it as well.
  std::uint32_t LyingPlacementChanges() {
    Lying();
    return lyingPlacementChanges_;
  }

  const std::vector<Handle<Weapons>>& Available() const { return _availableWeapons; }
  // The available weapons not held, in the same order. One taken in hand since
  // the last change was told may still be listed: check `_picked()`.
  const std::vector<Handle<Weapons>>& Lying() {
    if (lyingDirty_) ListLying();
    return lying_;
  }
  const std::vector<Handle<Weapons>>& All() const { return _allWeapons; }
  bool IsAvailable(const Weapons& weapon) const;
  bool IsListed(const Weapons& weapon) const;

 private:
  std::vector<Handle<Weapons>> _allWeapons;
  std::vector<Handle<Weapons>> _availableWeapons;
  void Changed() {
    ++changes_;
    lyingDirty_ = true;
  }

  // The weapons of `lying_` watched, and only those: a weapon in a hand moves
  // with its fighter every frame and would count for nothing.
  void WatchLying(bool watch);
  // Asked for by every fighter in reach of a weapon each frame, so the list is
  // made again only after a change, out of line.
  void ListLying();

  std::vector<Handle<Weapons>> lying_;
  bool lyingDirty_ = true;
  std::uint32_t lyingPlacementChanges_ = 0;
  std::uint32_t changes_ = 0;
};

}  // namespace kf
