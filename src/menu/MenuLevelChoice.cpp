// The menu's difficulty and level choice: the levels opened on the chosen
// difficulty, the chapter they belong to, and the tutorial's entry instead
// while no level has been opened anywhere and the tutorial is unfinished.
#include <algorithm>
#include <string>

#include "level/LoopLevel.h"
#include "menu/MenuManager.h"
#include "platform/scene/GameObject.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/StoredKeys.h"
#include "screens/PanelWidgets.h"
#include "services/TAttr.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

constexpr int kLevelsPerChapter = 12;
constexpr int kLastTutorialIndex = 3;
constexpr int kDifficultyCount = static_cast<int>(Config::Diffuculties.size());

// The chapter picture of a level: chapters of the designed maps, so loop
// levels show the picture of the map they replay (1 to 8).
std::string ChapterPicture(int level) {
  const int picture = (LoopLevel::GetBaseLevel(level) - 1) / kLevelsPerChapter + 1;
  return "ui_chapter/image_chap_" + std::to_string(picture);
}

}  // namespace

void MenuManager::SetLevelInfoForDiffuculty() {
  _tutorialIndex = DataFunctions::GetTutorialIndex();
  _lastLevel = DataFunctions::GetOpenedLevel(_diffuculty);
  int opened = 0;
  for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty)
    opened += DataFunctions::GetOpenedLevel(difficulty);
  tutorialMode_ = !(opened > 0 || _tutorialIndex > kLastTutorialIndex);
  SetShown(_tutorialText, tutorialMode_);
  SetShown(_levelButtons, !tutorialMode_);
  SetShown(_difficultyButtons, !tutorialMode_);
  GlobalVariables::_tutorial = tutorialMode_;
  if (tutorialMode_) {
    if (_tutorialIndex == 0) {
      _tutorialIndex = 1;
      DataFunctions::SaveData(Config::PP_Tutorial_Index, _tutorialIndex);
    }
    panel::SetText(_chapterText, "Tutorial");
    if (Image* picture = _chapterImage.Get()) picture->sprite = "ui_chapter/image_tut";
    return;
  }
  // Winning the last level opens one past it, which is no level to play.
  _lastLevel = std::clamp(_lastLevel, 1, Config::CityTotalLevel);
  _level = _lastLevel;
  panel::SetText(_chapterText, "Chapter " + std::to_string((_level - 1) / kLevelsPerChapter + 1));
  if (Image* picture = _chapterImage.Get()) picture->sprite = ChapterPicture(_level);
  ChangeLevel();
}

void MenuManager::ChangeLevel() {
  SetLevelButtons();
  panel::SetText(_levelText, "Level " + std::to_string(_level));
}

void MenuManager::SetLevelButtons() {
  if (Button* down = _prewLevelBtn.Get()) down->interactable = _level > 1;
  if (Button* up = _nextLevelBtn.Get()) up->interactable = _level < _lastLevel;
}

void MenuManager::SelectLevel(int step) {
  PlaySound(kSelectSound);
  _level = std::clamp(_level + step, 1, std::max(1, _lastLevel));
  ChangeLevel();
}

void MenuManager::ChangeDifficulty(int step) {
  const int old = _diffuculty;
  _diffuculty = ((_diffuculty + step) % kDifficultyCount + kDifficultyCount) % kDifficultyCount;
  DataFunctions::SaveData(Config::PP_Diffuculty, _diffuculty);
  ChangeDifficultyLabel();
  PlaySound(kSelectSound);
  SetLevelInfoForDiffuculty();
  VTrackingManager* tracking = VTrackingManager::Instance;
  if (!tracking) return;
  const std::string_view from = Config::Diffuculties[static_cast<std::size_t>(old)];
  const std::string_view to = Config::Diffuculties[static_cast<std::size_t>(_diffuculty)];
  tracking->Track(TEvent::DifficultyChange,
                  TParams::New().Set(TParam::From, from).Set(TParam::To, to));
  tracking->SetUserAttr(TAttr::Difficulty, to);
}

void MenuManager::ChangeDifficultyLabel() {
  Text* label = _diffucultyText.Get();
  if (!label) return;
  const auto index = static_cast<std::size_t>(_diffuculty);
  label->text = std::string(Config::Diffuculties[index]);
  if (index < _diffucultyColors.size()) label->color = _diffucultyColors[index];
}

}  // namespace kf
