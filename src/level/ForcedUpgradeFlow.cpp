/*
 * Runs one forced purchase at a time, held in static state shared by the whole program.
 * TryStartForce picks the target from the tutorial index, checks that the purchase can really be
 * made, and only then locks the other buttons and points at the right one. NotifyUpgraded ends the
 * force when that very upgrade is bought: it unlocks what was locked, stores the done flag and
 * moves the hint to the next-level button. Buttons are kept as handles, so one that is gone is
 * skipped.
 */
#include "level/ForcedUpgradeFlow.h"

#include <algorithm>
#include <string>

#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/StoredKeys.h"
#include "progression/UpgradeEconomy.h"
#include "progression/UpgradeUI.h"
#include "screens/ButtonPulse.h"
#include "screens/HintPointer.h"
#include "screens/LevelCompletedScript.h"
#include "services/TStep.h"
#include "services/TVal.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

constexpr std::string_view kUpgradeLabel = "Upgrade";

// What each force buys: its row, count key, base price, done flag and steps.
struct ForceTarget {
  Handle<UpgradeUI> row;
  std::string_view countField;
  int basePrice = 0;
  std::string_view doneFlag;
  int startStep = 0;
  int doneStep = 0;
  std::string_view stepName;
};

// Rule out None before calling: anything but PunchPower gets the weapon technique's values.
ForceTarget TargetOf(ForcedUpgradeFlow::Target target, const GamePlayManager& level,
                     const PlayerControl& player) {
  if (target == ForcedUpgradeFlow::Target::PunchPower)
    return {level._punchPowerUI,
            Config::PP_CharacterPunchPowerUpgradeCount,
            player._punchUpgradePrice,
            ForcedUpgradeFlow::PP_ForcedPunchDone,
            TStep::ForcePunchStart,
            TStep::ForcePunchDone,
            "force_punch"};
  return {level._weaponTecniqueUI,
          Config::PP_CharacterWeaponTecniqueUpgradeCount,
          player._weaponTecUpPrice,
          ForcedUpgradeFlow::PP_ForcedUltDone,
          TStep::ForceUltStart,
          TStep::ForceUltDone,
          "force_ult"};
}

// The tutorial level the win moved on to names the force: the punch after the
// first tutorial, the weapon technique after the second; each once ever.
ForcedUpgradeFlow::Target TargetFor(int tutorialIndex) {
  // The index has already moved past the level just won, so 2 means the first tutorial was won and
  // 3 the second. A stored 1 blocks a repeat; a missing flag reads as 0.
  const PlainStore& plain = DataFunctions::Plain();
  if (tutorialIndex == 2 && plain.GetInt(ForcedUpgradeFlow::PP_ForcedPunchDone, 0) != 1)
    return ForcedUpgradeFlow::Target::PunchPower;
  if (tutorialIndex == 3 && plain.GetInt(ForcedUpgradeFlow::PP_ForcedUltDone, 0) != 1)
    return ForcedUpgradeFlow::Target::WeaponTecnique;
  return ForcedUpgradeFlow::Target::None;
}

void ReportStep(int stepId, std::string_view stepName, std::string_view result) {
  // Tracking is optional: without a manager the step goes unreported and the force runs on.
  if (VTrackingManager* tracking = VTrackingManager::Instance)
    tracking->TrackFtueStep(stepId, stepName, result);
}

GameObject* NextLevelButton(const GamePlayManager& level) {
  const LevelCompletedScript* panel = level._levelCompletedScript.Get();
  return panel ? panel->NextLevelBtn.Get() : nullptr;
}

}  // namespace

std::string_view ForcedUpgradeFlow::TargetName(Target target) {
  switch (target) {
    case Target::PunchPower:
      return "PunchPower";
    case Target::WeaponTecnique:
      return "WeaponTecnique";
    case Target::None:
      break;
  }
  return "None";
}

// Only forgets the force: no button is made interactable again and no pulse is stopped. On a
// screen still in use, NotifyUpgraded is what ends a force.
void ForcedUpgradeFlow::Reset() {
  _activeTarget = Target::None;
  _lockedButtons.clear();
  _pulsedButton.Reset();
}

void ForcedUpgradeFlow::TryStartForce(GamePlayManager* level) {
  // A force left from an earlier screen is dropped; its buttons went with that screen.
  Reset();

  PlayerControl* player = level ? level->_playerControl.Get() : nullptr;
  if (!player) {
    Log::Error("[ForcedUpgradeFlow] GamePlayManager/PlayerControl is null — skip");
    return;
  }
  if (!GlobalVariables::_tutorial) return;
  const int tutorialIndex = DataFunctions::GetTutorialIndex();
  const Target target = TargetFor(tutorialIndex);
  if (target == Target::None) return;
  const std::string name(TargetName(target));

  // From here to the balance check, each early return comes before anything is locked, so a
  // skipped force leaves the screen as it was.
  const ForceTarget force = TargetOf(target, *level, *player);
  UpgradeUI* row = force.row.Get();
  GameObject* button = row ? row->Btn.Get() : nullptr;
  if (!button) {
    Log::Error("[ForcedUpgradeFlow] Target UpgradeUI/Btn is null for " + name + " — skip");
    return;
  }
  const int count =
      DataFunctions::GetUpgradeCount(StoredKeys::UpgradeCount(player->_id, force.countField));
  // With no purchase left to make, NotifyUpgraded would never come and the locks would stay.
  if (count >= UpgradeEconomy::MaxUpgradeCount()) {
    Log::Error("[ForcedUpgradeFlow] " + name + " already at MAX (" + std::to_string(count) +
               ") — skip force");
    return;
  }
  // The price depends on how many were bought before, so it is worked out from the stored count
  // rather than taken as the base price.
  const int price = UpgradeEconomy::GetPrice(force.basePrice, count);
  const int balance = level->_totalOranges;
  // An exact balance is enough: with a price of 100, 100 oranges start the force and 99 skip it.
  if (balance < price) {
    Log::Error("[ForcedUpgradeFlow] Not enough orange to force upgrade — skip (have " +
               std::to_string(balance) + ", need " + std::to_string(price) + ")");
    return;
  }

  _activeTarget = target;
  LockNavigationButtons(*level);
  // Locked by reference as well, so it is covered even if its handler is not in the navigation
  // list.
  LockButtonGO(NextLevelButton(*level));
  // All four rows are offered, the target's own among them; LockOtherUpgrade leaves that one
  // alone.
  for (const Handle<UpgradeUI>& other :
       {level->_healthUI, level->_weaponTecniqueUI, level->_punchPowerUI, level->_kickPowerUI})
    LockOtherUpgrade(other.Get(), row);
  ButtonPulse::SetPulse(button, true);
  _pulsedButton = button;
  HintPointer::ShowUI(button, kUpgradeLabel);
  ReportStep(force.startStep, force.stepName, TVal::Start);
  Log::Info("[ForcedUpgradeFlow] Force " + name +
            " started (tutorialIndex=" + std::to_string(tutorialIndex) +
            ", price=" + std::to_string(price) + ", oranges=" + std::to_string(balance) +
            ", locked " + std::to_string(_lockedButtons.size()) + " buttons)");
}

void ForcedUpgradeFlow::NotifyUpgraded(GamePlayManager* level, Target upgraded) {
  // Purchases made with no force running, or of another upgrade, change nothing here.
  if (!IsForcing() || upgraded != _activeTarget) return;
  if (GameObject* pulsed = _pulsedButton.Get()) ButtonPulse::SetPulse(pulsed, false);
  _pulsedButton.Reset();
  HintPointer::Hide();

  // Sets the buttons to interactable without knowing how they stood before the lock.
  // CheckUpgradeCounts therefore runs afterwards, so that what it decides for the rows is not
  // overwritten.
  for (const Handle<Button>& locked : _lockedButtons)
    if (Button* button = locked.Get()) button->interactable = true;
  _lockedButtons.clear();
  if (level) level->CheckUpgradeCounts();

  PlainStore& plain = DataFunctions::Plain();
  const bool punch = upgraded == Target::PunchPower;
  // Written only once the purchase is made: a force dropped halfway can start again, a completed
  // one cannot.
  plain.SetInt(punch ? PP_ForcedPunchDone : PP_ForcedUltDone, 1);
  plain.Save();
  ReportStep(punch ? TStep::ForcePunchDone : TStep::ForceUltDone,
             punch ? "force_punch" : "force_ult", TVal::Done);
  Log::Info("[ForcedUpgradeFlow] Force " + std::string(TargetName(upgraded)) +
            " completed — buttons unlocked, pulsing Next");
  _activeTarget = Target::None;

  // The loop above has already unlocked this button, so the player can follow the hint at once.
  if (GameObject* next = level ? NextLevelButton(*level) : nullptr) {
    ButtonPulse::SetPulse(next, true);
    HintPointer::ShowUI(next, "");
  }
}

void ForcedUpgradeFlow::LockNavigationButtons(GamePlayManager& level) {
  GameObject* panel = level.LevelCompletedMenu();
  if (!panel) {
    // Only this step is given up: TryStartForce still locks the next-level button and the other
    // rows.
    Log::Error(
        "[ForcedUpgradeFlow] LevelCompleted menu (_menus[3]) not found — navigation not locked");
    return;
  }
  std::vector<Button*> buttons;
  panel->GetComponentsInChildren(buttons, true);
  for (Button* button : buttons)
    if (IsNavigation(*button)) LockButton(button);
}

// By the handler the button is wired to, or any it is bound to.
bool ForcedUpgradeFlow::IsNavigation(const Button& button) {
  const auto navigates = [](std::string_view handler) {
    return std::ranges::find(kNavigationHandlers, handler) != std::end(kNavigationHandlers);
  };
  // Either route is enough: a button with an empty `onClick` still counts if one of its listeners
  // is named "GoToMenu".
  return navigates(button.onClick) ||
         std::ranges::any_of(button.listeners(), [&navigates](const ClickListener& listener) {
           return navigates(listener.handler);
         });
}

void ForcedUpgradeFlow::LockOtherUpgrade(UpgradeUI* row, const UpgradeUI* target) {
  if (!row || row == target) return;
  if (GameObject* button = row->Btn.Get()) LockButtonGO(button);
}

void ForcedUpgradeFlow::LockButtonGO(GameObject* object) {
  if (!object) return;
  Button* button = object->GetComponent<Button>();
  if (!button) {
    Log::Error("[ForcedUpgradeFlow] No Button component on '" + object->name + "' — cannot lock");
    return;
  }
  LockButton(button);
}

void ForcedUpgradeFlow::LockButton(Button* button) {
  if (!button) return;
  // A button can arrive twice: a next-level button wired to "NextLevel" is locked with the
  // navigation and then again by reference. Keeping one entry each makes the logged count right.
  if (std::ranges::any_of(_lockedButtons,
                          [button](const Handle<Button>& locked) { return locked.Is(button); }))
    return;
  button->interactable = false;
  _lockedButtons.emplace_back(button);
}

}  // namespace kf
