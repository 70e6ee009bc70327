#pragma once
// The tutorial's forced upgrade: after the first and the second tutorial win
// the player must buy one upgrade (punch power, then weapon technique) before
// leaving the level-complete screen. While it runs, the screen's way out (its
// navigation buttons and the next-level button) and the other upgrade rows are
// locked, and the target's buy button pulses under the hint pointer. Each
// force happens at most once ever. Anything missing from the screen skips the
// force with an error line: the player is never locked in without a way out.
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace kf {

class Button;
class GameObject;
class GamePlayManager;
class UpgradeUI;

class ForcedUpgradeFlow {
 public:
  enum class Target { None = 0, PunchPower = 1, WeaponTecnique = 2 };

  // Plain-store flags: that force was completed once.
  static constexpr std::string_view PP_ForcedPunchDone = "forced_upgrade_punch_done";
  static constexpr std::string_view PP_ForcedUltDone = "forced_upgrade_ult_done";
  // The click handlers that leave the level-complete screen.
  static constexpr std::string_view kNavigationHandlers[] = {
      "GoToMenu", "NextLevel", "NextLevelExecute", "RestartLevel", "RestartLevelExecute"};

  static bool IsForcing() { return _activeTarget != Target::None; }
  static Target ActiveTarget() { return _activeTarget; }
  static const std::vector<Handle<Button>>& LockedButtons() { return _lockedButtons; }
  static std::string_view TargetName(Target target);

  // Forgets a force left running when its level scene went (its buttons went with it).
  static void Reset();
  // After a tutorial win, once the upgrade screen is filled.
  static void TryStartForce(GamePlayManager* level);
  // After a punch or weapon-technique purchase on the level-complete screen.
  static void NotifyUpgraded(GamePlayManager* level, Target upgraded);
  static void LockNavigationButtons(GamePlayManager& level);
  static void LockOtherUpgrade(UpgradeUI* row, const UpgradeUI* target);
  static void LockButtonGO(GameObject* object);
  static void LockButton(Button* button);

 private:
  static bool IsNavigation(const Button& button);

  static inline Target _activeTarget = Target::None;
  static inline std::vector<Handle<Button>> _lockedButtons;
  static inline Handle<GameObject> _pulsedButton;
};

}  // namespace kf
