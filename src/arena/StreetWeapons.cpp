/*
 * Keeps handles to a street's weapons in two lists and derives a third, the lying ones, on demand.
 * Each change raises a counter and marks the derived list stale. The next request for it rebuilds
 * it and moves the placement watches from its old members to the new ones.
 */
#include "arena/StreetWeapons.h"

#include <algorithm>

#include "arena/Weapons.h"

namespace kf {
namespace {

// Initial capacity only; the lists can still grow past it.
constexpr std::size_t kWeaponsOfABusyStreet = 64;

bool Lists(const std::vector<Handle<Weapons>>& list, const Weapons& weapon) {
  return std::any_of(list.begin(), list.end(),
                     [&weapon](const Handle<Weapons>& listed) { return listed.Is(&weapon); });
}

void AddOnce(std::vector<Handle<Weapons>>& list, Weapons& weapon) {
  if (!Lists(list, weapon)) list.emplace_back(&weapon);
}

void Erase(std::vector<Handle<Weapons>>& list, const Weapons& weapon) {
  std::erase_if(list, [&weapon](const Handle<Weapons>& listed) { return listed.Is(&weapon); });
}

}  // namespace

StreetWeapons::StreetWeapons() {
  _allWeapons.reserve(kWeaponsOfABusyStreet);
  _availableWeapons.reserve(kWeaponsOfABusyStreet);
  lying_.reserve(kWeaponsOfABusyStreet);
}

// The watched transforms hold the address of a counter inside this object, which must not be
// written to once it is destroyed.
StreetWeapons::~StreetWeapons() { WatchLying(false); }

void StreetWeapons::Add(Weapons& weapon) {
  AddOnce(_allWeapons, weapon);
  AddOnce(_availableWeapons, weapon);
  Changed();
}

void StreetWeapons::TakeOutOfReach(Weapons& weapon) {
  Erase(_availableWeapons, weapon);
  Changed();
}

void StreetWeapons::BackInReach(Weapons& weapon) {
  AddOnce(_availableWeapons, weapon);
  Changed();
}

void StreetWeapons::Remove(Weapons& weapon) {
  Erase(_allWeapons, weapon);
  Erase(_availableWeapons, weapon);
  Changed();
}

void StreetWeapons::ListLying() {
  // The old watches come off while the list still names their weapons; cleared first, it could no
  // longer lead to them.
  WatchLying(false);
  lying_.clear();
  // Handles whose weapon is gone are skipped here but stay in the available list.
  for (const Handle<Weapons>& listed : _availableWeapons)
    if (const Weapons* weapon = listed.Get(); weapon && !weapon->_picked())
      lying_.push_back(listed);
  WatchLying(true);
  lyingDirty_ = false;
}

void StreetWeapons::WatchLying(bool watch) {
  for (const Handle<Weapons>& listed : lying_)
    if (Weapons* weapon = listed.Get()) {
      Transform& placed = weapon->transform();
      // A watch is taken off only if it still points to this street's counter, so one set by
      // another owner meanwhile is kept.
      if (watch)
        placed.WatchPlacement(&lyingPlacementChanges_);
      else if (placed.placementWatch() == &lyingPlacementChanges_)
        placed.WatchPlacement(nullptr);
    }
}

bool StreetWeapons::IsAvailable(const Weapons& weapon) const {
  return Lists(_availableWeapons, weapon);
}

bool StreetWeapons::IsListed(const Weapons& weapon) const { return Lists(_allWeapons, weapon); }

}  // namespace kf
