// The menu's fighter roster: a display copy of every fighter, browsing them
// with the arrows, equipping one, and buying those that are neither owned nor
// milestone rewards. Browsing without equipping is undone on leaving the hero
// panel.
#include <string>

#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "progression/CharacterMilestones.h"
#include "progression/DataFunctions.h"
#include "progression/StoredKeys.h"
#include "progression/UpgradePanel.h"
#include "screens/PanelWidgets.h"
#include "services/TAttr.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TVal.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

// Null when the copy is gone as well as when it carries no PlayerControl, so callers need a single
// check.
PlayerControl* FighterOf(const Handle<GameObject>& copy) {
  GameObject* object = copy.Get();
  return object ? object->GetComponent<PlayerControl>() : nullptr;
}

}  // namespace

// Ownership has two sources: the mark on the fighter itself and the stored unlock looked up by its
// id. Everything in the roster that depends on owning goes through this test.
bool MenuManager::Owns(const PlayerControl& fighter) {
  return fighter._unlocked || CharacterMilestones::IsUnlocked(fighter._id);
}

// Fills _chs and rosterTemplates_ side by side, then picks the fighter to show. Indexes count the
// copies that were made, not the entries of _characters: if the second of three templates fails,
// the third one stands at index 1.
void MenuManager::MakeRosterCopies() {
  GameObject* holder = _playersHolder.Get();
  for (const std::string& path : _characters) {
    GameObject* copy = Instantiate(world(), path, holder ? &holder->transform() : nullptr);
    if (!copy) continue;  // the loader named the missing template
    copy->transform().SetLocalPosition(vec3(0.0f));
    copy->transform().SetLocalRotation(quat(1, 0, 0, 0));
    // A kinematic body is not moved by gravity or forces, so the copy stays where it was placed.
    if (Rigidbody* body = copy->GetComponent<Rigidbody>()) body->SetKinematic(true);
    if (!copy->GetComponent<PlayerControl>()) {
      Log::Error("[MenuManager] \"" + path + "\" is no player's fighter — left out of the roster");
      copy->SetActive(false);
      continue;
    }
    // Both lists grow together and nowhere else in this function, which keeps an index valid for
    // either of them.
    _chs.push_back(copy);
    rosterTemplates_.push_back(path);
  }
  // Index 0 stands when no selection is stored or when the stored id belongs to no fighter in the
  // roster.
  _characterInd = 0;
  if (const std::optional<int> selected = DataFunctions::GetSelectedCharacterId())
    for (std::size_t index = 0; index < _chs.size(); ++index)
      if (const PlayerControl* fighter = FighterOf(_chs[index]);
          fighter && fighter->_id == *selected) {
        _characterInd = static_cast<int>(index);
        break;
      }
  // Shown and equipped start out equal, so the equip button stays hidden until the player browses.
  _characterIndTemp = _characterInd;
}

// Brings the stage, buttons, price and upgrade rows in line with _characterInd. It also serves as
// a plain refresh, after a purchase or a popup's payment, so it must stay harmless when the
// fighter has not changed.
void MenuManager::ChangeCharacter() {
  // Also covers an empty roster, where _characterInd is 0 and there is nothing to show.
  if (_characterInd < 0 || _characterInd >= static_cast<int>(_chs.size())) return;
  const PlayerControl* previous = _playerControl.Get();
  // Taken before _playerControl is overwritten; -1 means that no fighter was shown before.
  const int previousId = previous ? previous->_id : -1;
  PlayerControl* fighter = FighterOf(_chs[static_cast<std::size_t>(_characterInd)]);
  _playerControl = fighter;
  if (!fighter) return;
  // Only a real change of fighter is tracked; a refresh with the same id sends nothing.
  if (VTrackingManager* tracking = VTrackingManager::Instance;
      tracking && fighter->_id != previousId) {
    tracking->Track(
        TEvent::CharacterSelect,
        TParams::New().Set(TParam::CharacterId, fighter->_id).Set(TParam::FromId, previousId));
    tracking->SetUserAttr(TAttr::CharacterId, fighter->_id);
    tracking->SetUserAttr(TAttr::CharacterCount, CountOwnedCharacters());
  }
  // Everything is hidden first, and the branches below turn on just what applies, so nothing is
  // left over from the fighter shown before.
  SetShown(_unlockBtn, false);
  SetShown(_playBtn, false);
  SetShown(_commingSoonText, false);
  // Only the shown fighter stands on the stage.
  for (const Handle<GameObject>& copy : _chs)
    if (GameObject* object = copy.Get()) object->SetActive(FighterOf(copy) == fighter);
  fighter->SetValues();
  if (UpgradePanel* upgrades = Upgrades()) upgrades->FillUpgradeUI();
  SetShown(EquipHeroBtn, false);

  if (!Owns(*fighter)) {
    SetShown(_unlockBtn, true);
    GameObject* unlock = _unlockBtn.Get();
    Button* buy = unlock ? unlock->GetComponent<Button>() : nullptr;
    int level = 0;
    // A milestone fighter shows the level to reach in place of a price, and its button is switched
    // off. The other branch must switch the button on again, since all fighters share it.
    if (CharacterMilestones::TryGetMilestoneLevelForCharacter(fighter->_id, level)) {
      panel::SetText(_unlockPriceText, "Reach Level " + std::to_string(level));
      if (buy) {
        buy->interactable = false;
      } else {
        Log::Error(
            "[MenuManager] _unlockBtn has no Button component — cannot disable buy for milestone "
            "character id " +
            std::to_string(fighter->_id) + " (UnlockCharacter guard still blocks it)");
      }
    } else {
      panel::SetText(_unlockPriceText, std::to_string(fighter->_price));
      if (buy) buy->interactable = true;
    }
    ActiveDeactiveUpgradeButtons(false);
    // An unowned fighter gets neither the play nor the equip button.
    return;
  }
  SetShown(_playBtn, true);
  ActiveDeactiveUpgradeButtons(true);
  if (_characterInd != _characterIndTemp) SetShown(EquipHeroBtn, true);
}

void MenuManager::SelectChar(int step) {
  PlaySound(kSelectSound);
  const int count = static_cast<int>(_chs.size());
  if (count == 0) return;
  _characterInd += step;
  // Wraps at both ends: with four fighters, -1 from index 0 gives 3, and +1 from 3 gives 0. A
  // larger step past an end also lands on the first or last fighter.
  if (_characterInd < 0) _characterInd = count - 1;
  if (_characterInd >= count) _characterInd = 0;
  ChangeCharacter();
}

void MenuManager::OpenHeroPanel() {
  SetShown(mainPanel, false);
  SetShown(heroPanel, true);
  // Remembers the fighter to come back to if the player leaves without equipping another.
  _characterIndTemp = _characterInd;
}

void MenuManager::OnEquipHero() {
  // Set before the refresh, which compares the two indexes and therefore hides the equip button.
  _characterIndTemp = _characterInd;
  ChangeCharacter();
}

void MenuManager::OpenMainPanel() {
  SetShown(mainPanel, true);
  SetShown(heroPanel, false);
  // With nothing to undo, the refresh is skipped.
  if (_characterInd == _characterIndTemp) return;
  _characterInd = _characterIndTemp;
  ChangeCharacter();
}

void MenuManager::UnlockCharacter() {
  PlayerControl* fighter = _playerControl.Get();
  if (!fighter) return;
  const int id = fighter->_id;
  int level = 0;
  // The disabled button is not the only barrier: a milestone fighter not yet earned is refused
  // here too, before any oranges are taken.
  if (!Owns(*fighter) && CharacterMilestones::TryGetMilestoneLevelForCharacter(id, level)) {
    Log::Error("[MenuManager] UnlockCharacter blocked: character id " + std::to_string(id) +
               " is a milestone reward (Reach Level " + std::to_string(level) +
               ") — not purchasable");
    return;
  }
  const int price = fighter->_price;
  UpgradePanel* upgrades = Upgrades();
  // With an upgrade panel the affordability check is left to it, and true means stop; without one
  // the balance is compared directly.
  if (upgrades &&
      upgrades->NotEnoughOranges(price, TVal::CharacterUnlock, "char_" + std::to_string(id)))
    return;
  if (!upgrades && _orangeCount < price) return;
  // SetOrangeCount is given the change, not the new total: a price of 300 is passed as -300.
  SetOrangeCount(-price, TVal::CharacterUnlock);
  // Has to be stored before ChangeCharacter runs, or the refresh would still find the fighter
  // unowned and offer it for sale again.
  DataFunctions::SaveData(StoredKeys::CharacterOwned(id), 1);
  if (VTrackingManager* tracking = VTrackingManager::Instance)
    tracking->Track(TEvent::CharacterUnlock, TParams::New()
                                                 .Set(TParam::CharacterId, id)
                                                 .Set(TParam::Method, TVal::Purchase)
                                                 .Set(TParam::Price, price));
  SetShown(_unlockBtn, false);
  SetShown(_playBtn, true);
  ActiveDeactiveUpgradeButtons(true);
  // A bought fighter is equipped at once, so leaving the hero panel keeps it.
  _characterIndTemp = _characterInd;
  ChangeCharacter();
}

// Counts within the roster copies, so a fighter whose template failed to load is not included even
// if it is owned.
int MenuManager::CountOwnedCharacters() const {
  int owned = 0;
  for (const Handle<GameObject>& copy : _chs)
    if (const PlayerControl* fighter = FighterOf(copy); fighter && Owns(*fighter)) ++owned;
  return owned;
}

}  // namespace kf
