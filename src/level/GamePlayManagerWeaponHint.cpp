// The weapon hint: the first time a weapon lies free in a level past the
// second tutorial, the game slows for a moment and the hint pointer shows it.
#include <string>

#include "arena/SlowMotion.h"
#include "arena/Weapons.h"
#include "level/GamePlayManager.h"
#include "platform/core/LineText.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "screens/HintPointer.h"

namespace kf {
namespace {

constexpr float kHintSeconds = 5;
constexpr float kHintSlowScale = 0.3f;
constexpr float kHintSlowSeconds = 0.5f;
constexpr std::string_view kWeaponLabel = "Weapon";

// Active in the hierarchy, so a weapon under a switched-off parent does not count either.
bool LiesFree(const Weapons& weapon) {
  return !weapon._picked() && weapon.gameObject().activeInHierarchy();
}

// The first two tutorial levels teach the fists only.
bool WeaponHintAllowed() {
  return !GlobalVariables::_tutorial || DataFunctions::GetTutorialIndex() > 2;
}

}  // namespace

// Has two states: while _hintWeapon is set it only waits for the hint to end, otherwise it looks
// for a weapon to show. Once _weaponHintChecked is set the search is over.
void GamePlayManager::UpdateWeaponHint() {
  // Unscaled time keeps the hint at 5 real seconds although it slows the game itself.
  const double now = world().time().unscaledTime;
  if (_hintWeapon) {
    Weapons* weapon = _hintWeapon.Get();
    // The hint also ends early, as soon as the weapon is picked up, hidden or gone.
    if (weapon && LiesFree(*weapon) && now <= _hintWeaponEndTime) return;
    if (weapon) HintPointer::HideWorld(&weapon->gameObject());
    Log::Info(LineText() << "[GamePlayManager] Weapon hint ended ("
                         << (weapon ? std::string_view(weapon->gameObject().name) : "") << ")");
    _hintWeapon.Reset();
    return;
  }
  if (_weaponHintChecked || _gameOver || _levelCompleted || !WeaponHintAllowed()) return;
  PlainStore& plain = DataFunctions::Plain();
  if (plain.GetInt(PP_HintWeaponShown, 0) == 1) {
    // Remembered here so that later calls need not ask the store again.
    _weaponHintChecked = true;
    return;
  }
  for (const Handle<Weapons>& listed : streetWeapons_.Available()) {
    Weapons* weapon = listed.Get();
    if (!weapon || !LiesFree(*weapon)) continue;
    _hintWeapon = weapon;
    _hintWeaponEndTime = now + kHintSeconds;
    SlowMotion::Play(world(), kHintSlowScale, kHintSlowSeconds);
    HintPointer::ShowWorld(&weapon->gameObject(), kWeaponLabel);
    // Saved as the hint begins, so it counts as shown even if the level is left before it ends.
    plain.SetInt(PP_HintWeaponShown, 1);
    plain.Save();
    _weaponHintChecked = true;
    Log::Info(LineText() << "[GamePlayManager] Weapon hint: pointing at '"
                         << weapon->gameObject().name << "' for 5s");
    return;
  }
}

}  // namespace kf
