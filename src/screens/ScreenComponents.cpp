/*
 * Binds the in-level screen component types to the text names that templates use for them.
 */
#include "screens/ScreenComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "progression/UpgradeUI.h"
#include "screens/ChapterCompleteUI.h"
#include "screens/DynmJoyOnOff.h"
#include "screens/ExitGameScr.h"
#include "screens/GameOverScript.h"
#include "screens/HUDScript.h"
#include "screens/JoystickSetup.h"
#include "screens/LevelCompletedScript.h"
#include "screens/ScreenOrder.h"
#include "screens/UIFader.h"

namespace kf {

void RegisterScreenComponents() {
  // The string, not the C++ type, is what a template refers to: a class can be renamed freely
  // while its string stays, but a changed string leaves the templates that use it naming nothing.
  RegisterComponent<GameOverScript>("GameOverScript");
  RegisterComponent<LevelCompletedScript>("LevelCompletedScript");
  RegisterComponent<HUDScript>("HUDScript");
  RegisterComponent<ChapterCompleteUI>("ChapterCompleteUI");
  RegisterComponent<UpgradeUI>("UpgradeUI");  // the level-complete panel's upgrade rows
  RegisterComponent<UIFader>("UIFader");
  RegisterComponent<ExitGameScr>("ExitGameScr");
  RegisterComponent<JoystickSetup>("JoystickSetup");
  RegisterComponent<DynmJoyOnOff>("DynmJoyOnOff");
  RegisterComponent<StaysInFront>("StaysInFront");
}

}  // namespace kf
