/*
 * Copies the values the upgrade panel shows and charges for out of a PlayerControl, so the panel
 * itself needs no fighter class. The numbers are those of the moment of the call and must be
 * fetched again after a purchase.
 */
#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "progression/UpgradePanel.h"

namespace kf {

std::optional<UpgradeFighter> UpgradeFighterOf(const PlayerControl* player) {
  if (!player) return std::nullopt;
  UpgradeFighter fighter;
  fighter.id = player->_id;
  fighter.name = player->_name;
  fighter._healthUpPrice = player->_healthUpPrice;
  fighter._weaponTecUpPrice = player->_weaponTecUpPrice;
  fighter._punchUpgradePrice = player->_punchUpgradePrice;
  fighter._kickUpgradePrice = player->_kickUpgradePrice;
  fighter._healthU = player->_healthU;
  fighter._weaponTecniqueU = player->_weaponTecniqueU;
  fighter._punchPowerU = player->_punchPowerU;
  fighter._kickPowerU = player->_kickPowerU;
  // Without this component the combo count keeps the default of UpgradeFighter.
  if (const CharacterControl* moves = player->GetComponent<CharacterControl>())
    fighter.comboCount = static_cast<int>(moves->_punches.size() + moves->_kicks.size());
  return fighter;
}

}  // namespace kf
