// Leaving the level: to the main menu, the same level again, or the next one
// (in the tutorial the next tutorial level, and level 1 once the tutorial is
// done). Every scene change goes through LoadScene, behind the fade, with the
// time scale back at 1.
#include <string>

#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "screens/GamePlayMenu.h"
#include "screens/UIFader.h"

namespace kf {
namespace {

// The tutorial has three levels; an index past them means it is done.
constexpr int kTutorialLevels = 3;

// Ends a finished tutorial: the next level played is level 1.
void EndTutorialIfDone() {
  if (!GlobalVariables::_tutorial || DataFunctions::GetTutorialIndex() <= kTutorialLevels) return;
  GlobalVariables::_tutorial = false;
  GlobalVariables::_level = 0;
}

}  // namespace

void GamePlayMenu::ReportLeaving() {
  GamePlayManager* level = Level();
  if (!level || level->_levelCompleted) return;
  if (level->_gameOver)
    level->TrackLevelLose();
  else
    level->TrackLevelQuit();
}

void GamePlayMenu::GoToMenu(GameObject* button) {
  if (leaving_) return;
  ReportLeaving();
  _buttonClicked = button;
  LoadScene(std::string(kMenuScene));
}

// A tutorial level replayed after its win (its index already moved on) never
// asks for a tutorial layout that does not exist.
void GamePlayMenu::RestartLevel(GameObject* button) {
  if (leaving_) return;
  ReportLeaving();
  _buttonClicked = button;
  EndTutorialIfDone();
  LoadScene(std::string(kLevelScene));
}

void GamePlayMenu::NextLevel(GameObject* button) {
  if (leaving_) return;
  _buttonClicked = button;
  if (GlobalVariables::_tutorial) {
    EndTutorialIfDone();  // else the raised index names the next tutorial level
  } else {
    const GamePlayManager* level = Level();
    const int current = level ? level->_currentLevel : GlobalVariables::_level;
    GlobalVariables::_level = current + 1;
  }
  LoadScene(std::string(kLevelScene));
}

void GamePlayMenu::LoadScene(const std::string& name) {
  if (GamePlayManager* level = Level()) level->EndTimeEffects();
  world().time().timeScale = 1;
  PlayPick();
  std::shared_ptr<SceneLoadOperation> load = world().sceneLoader().LoadSceneAsync(name);
  if (!load) return;  // the loader logged why; the player stays where they are
  leaving_ = true;
  StartSequence(WaitForLoad(load));
  if (UIFader* fader = _uIfader.Get())
    fader->Fade(UIFader::FADE::FadeOut, kFadeOutDuration, kFadeOutDelay);
}

// The new scene replaces this one once it is ready, and this menu goes with it.
Sequence GamePlayMenu::WaitForLoad(std::shared_ptr<SceneLoadOperation> load) {
  while (!load->isDone()) co_await NextFrame();
}

}  // namespace kf
