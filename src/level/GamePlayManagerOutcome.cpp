// How a level ends: the player's death and the game-over panel with its one
// revive, or the last wave cleared and the win with its reward, the doubling
// and the chapter bonus; and every moment the balance is written to the store.
//
// Once one ending is on its way the other is ignored: a player killed in the
// three seconds before the win (by a crate still falling) gets no game over,
// and an enemy killed after the player's death schedules no win until the
// player is back on its feet.
//
// The in-level menu opens the panels and brings the player back after a
// revive.
#include <algorithm>

#include "arena/ArenaLevel.h"
#include "arena/CamFollow.h"
#include "arena/CamSlowMotionDelay.h"
#include "arena/ColorEffectScript.h"
#include "arena/Orange.h"
#include "audio/GiveMeTheMusic.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControl.h"
#include "level/ForcedUpgradeFlow.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesignScript.h"
#include "level/OrangeBudget.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/services/SystemBridge.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/Money.h"
#include "progression/UpgradeEconomy.h"
#include "screens/ChapterCompleteUI.h"
#include "screens/HUDScript.h"
#include "services/TAttr.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TVal.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

constexpr float kWinSlowMotion = 0.5f;
constexpr int kTutorialBonus = 40;
constexpr std::string_view kBestLevel = "best_level";
constexpr std::string_view kPickSound = "Pick";
constexpr std::string_view kBalanceSound = "ButtonStart";

void WriteBalance(int total) { DataFunctions::SaveData(Config::PP_Orange_Count, total); }

}  // namespace

// ---- an enemy falls --------------------------------------------------------------

void GamePlayManager::EnemyDie(EnemyControl& enemy) {
  ++_tkKills;
  DropEnemyOranges(enemy);
  _currentEnemieCount = std::max(0, _currentEnemieCount - 1);
  _levelCompletePercent = LevelCompletePercent();
  if (HUDScript* hud = _hUDScript.Get()) hud->ChangeLevelStatus(_levelCompletePercent);
  std::erase_if(_activeEnemies, [&enemy](const Handle<EnemyControl>& active) {
    return !active || active.Is(&enemy);
  });
  if (CharacterControl* fighter = enemy.GetComponent<CharacterControl>())
    if (GameObject* shadow = fighter->_ShadowTransform.Get()) shadow->SetActive(false);
  if (!levelReady_) return;
  if (Wave* wave = CurrentWave())
    std::erase_if(wave->_stillEnemies, [&enemy](const Handle<EnemyControl>& still) {
      return !still || still.Is(&enemy);
    });
  WaveProgress();
}

void GamePlayManager::DropEnemyOranges(EnemyControl& enemy) {
  const vec3 where = enemy.transform().position();
  for (int value : enemy._orangeCounts) {
    Orange* orange = TakeOrange();
    if (!orange) return;
    orange->Spawn(where);
    orange->_orangeCount = value;
  }
}

float GamePlayManager::LevelCompletePercent() const {
  // A level without enemies is done from the start.
  if (_allEnemieCount <= 0) return 100;
  return 100 * (1 - static_cast<float>(_currentEnemieCount) / static_cast<float>(_allEnemieCount));
}

void GamePlayManager::LastWaveCleared() {
  lastWaveCleared = true;
  if (_gameOver) {
    Log::Info(
        "[GamePlayManager] Last wave cleared while the player is down — the win waits for a "
        "revive");
    winAfterRevive_ = true;
    return;
  }
  ScheduleWin();
}

void GamePlayManager::ScheduleWin() {
  _gameOver = true;
  if (CamFollow* camera = _camFollow.Get()) camera->Reset();
  if (CamSlowMotionDelay* hitStop = _camSlowMotionDelay.Get())
    hitStop->StartSlowMotionDelay(kWinSlowMotion);
  CancelInvoke(kLevelCompLeted);
  Invoke(kLevelCompLeted, kLevelCompletedDelay, [this] { LevelCompLeted(); });
}

// ---- the player falls ------------------------------------------------------------

void GamePlayManager::PlayerDie() {
  if (lastWaveCleared && !winAfterRevive_) {
    Log::Info(
        "[GamePlayManager] Player died after the last wave was cleared — game over ignored, the "
        "win stands");
    return;
  }
  ++_tkDeaths;
  TrackPlayerDeath();
  _gameOver = true;
  if (CamFollow* camera = _camFollow.Get()) camera->Reset();
  CancelInvoke(kGameOver);
  Invoke(kGameOver, kGameOverDelay, [this] { GameOver(); });
}

void GamePlayManager::GameOver() {
  WriteBalance(_totalOranges);
  FillGameOverPanel();
  OpenGameOverMenu();
  gameOverShown = true;
  if (ColorEffectScript* colorEffect = _colorEffectScript.Get()) colorEffect->DisableEffect();
  ResetRage();
  PlayMusic("GameOver");
  CancelInvoke(kDropCrate);
}

void GamePlayManager::RevivePlayer() {
  _gameOver = false;
  gameOverShown = false;
  _secondChanceUsed = true;
  if (PlayerControl* player = _playerControl.Get()) player->Reset();
  BackToPlay();
  StartCrateTicks();
  if (SpecialBossScene()) {
    PlayMusic("SPBoss");
  } else if (_bossInTheScene) {
    if (CamFollow* camera = _camFollow.Get()) camera->BossEffect();
    PlayMusic("Boss");
  } else {
    if (CamFollow* camera = _camFollow.Get()) camera->Reset();
    PlayMusic("Game");
  }
  if (winAfterRevive_) {
    winAfterRevive_ = false;
    ScheduleWin();
  }
}

// ---- the win ---------------------------------------------------------------------

void GamePlayManager::LevelCompLeted() {
  // 1. The reward: the oranges picked up, and the tutorial's bonus.
  _levelCompleteReward = _collectedOranges;
  if (GlobalVariables::_tutorial) {
    _levelCompleteReward += kTutorialBonus;
    _totalOranges += kTutorialBonus;
    TrackCurrencyEarn(kTutorialBonus, TVal::TutorialBonus);
  }
  // 2. and 3. The balance, the win reported, the tutorial's steps, the best
  // level reached, and the rate popup at its level.
  WriteBalance(_totalOranges);
  TrackLevelEnd(TVal::Win);
  if (GlobalVariables::_tutorial) TrackTutorialDone();
  RaiseBestLevel();
  if (!GlobalVariables::_tutorial && _currentLevel == UpgradeEconomy::GetRatePopupLevel())
    ShowRatePopup();
  // 4. Levels finished this session; the iOS build asks for a review after the second.
  const int finished = DataFunctions::GetIntData(Config::PP_FinishedLevelCountBythisSession, 0) + 1;
  DataFunctions::SaveData(Config::PP_FinishedLevelCountBythisSession, finished);
  if (Config::platform == Platform::ios && finished > 1 &&
      DataFunctions::GetIntData(Config::PP_AppReviewed, 0) == 0) {
    SystemBridge::Current().RequestReview();
    DataFunctions::SaveData(Config::PP_AppReviewed, 1);
  }
  // 5. The panel unlocks the next level and shows the reward.
  _levelCompleted = true;
  FillLevelCompletedPanel(_levelCompleteReward, 0, _levelCompleteReward, true);
  // 6. The level's effects, music and crates stop.
  if (ColorEffectScript* colorEffect = _colorEffectScript.Get()) colorEffect->DisableEffect();
  ResetRage();
  PlayMusic("GameOver");
  CancelInvoke(kDropCrate);
  // 7. and 8. The hero on show, seen by the level-complete camera, and the panel.
  GenHeroEndGame(_playerTemplate);
  OpenLevelCompletedMenu();
  if (GameObject* camera = cameraEndGame.Get()) {
    // The street's camera gives way: the window shows the main camera, the
    // first live one, and the level-complete camera comes after it.
    if (Camera* street = Camera::Main(world()); street && &street->gameObject() != camera)
      street->SetEnabled(false);
    camera->SetActive(true);
  }
  // 9. The balance again, the upgrade screen (where the tutorial may force a
  // purchase), the milestone fighter, and the chapter bonus.
  WriteBalance(_totalOranges);
  UpdateOrangeCountText();
  FillUpgradeUI();
  ForcedUpgradeFlow::TryStartForce(this);
  TryMilestoneUnlock();
  TryChapterComplete();
}

void GamePlayManager::RaiseBestLevel() {
  PlainStore& plain = DataFunctions::Plain();
  // In the tutorial the step just won counts.
  const int reached =
      GlobalVariables::_tutorial ? DataFunctions::GetTutorialIndex() : _currentLevel;
  if (plain.GetInt(kBestLevel, 0) >= reached) return;
  plain.SetInt(kBestLevel, reached);
  plain.Save();
  if (VTrackingManager* tracking = VTrackingManager::Instance)
    tracking->SetUserAttr(TAttr::BestLevel, reached);
}

void GamePlayManager::ShowRatePopup() {
  if (GameObject* popup = ratePopup.Get()) popup->SetActive(true);
}

void GamePlayManager::GenHeroEndGame(const std::string& heroTemplate) {
  GameObject* holder = playerHolder.Get();
  if (!holder) return;
  GameObject* hero =
      Instantiate(world(), heroTemplate, vec3(0.0f), quat(1, 0, 0, 0), &holder->transform());
  if (!hero) return;  // the loader logged the missing template
  hero->transform().SetLocalPosition(vec3(0.0f));
  hero->transform().SetLocalRotation(quat(1, 0, 0, 0));
  if (Rigidbody* body = hero->GetComponent<Rigidbody>()) body->SetKinematic(true);
  heroEndGame = hero;
}

void GamePlayManager::DoubleOranges() {
  const int amount = _levelCompleteReward > 0 ? _levelCompleteReward : _collectedOranges;
  _totalOranges += amount;
  WriteBalance(_totalOranges);
  TrackCurrencyEarn(amount, TVal::LevelX2Rv);
  FillLevelCompletedPanel(_levelCompleteReward, amount, amount + _levelCompleteReward, false);
  ArenaLevel::PlaySound(this, kPickSound);
  UpdateOrangeCountText();
}

void GamePlayManager::TryChapterComplete() {
  if (GlobalVariables::_tutorial || !ChapterCelebration::CompletesChapter(_currentLevel)) return;
  const float mult = UpgradeEconomy::GetChapterRewardMult();
  if (mult <= 0) {
    Log::Info("[GamePlayManager] chapter_reward_mult = 0 — chapter celebration disabled");
    return;
  }
  const ChapterCelebration chapter =
      ChapterCelebration::For(_currentLevel, mult, _levelOrangeCount);
  _totalOranges = AddMoney(_totalOranges, chapter.reward);
  WriteBalance(_totalOranges);
  UpdateOrangeCountText();
  if (VTrackingManager* tracking = VTrackingManager::Instance)
    tracking->Track(TEvent::ChapterComplete, TParams::New()
                                                 .Set(TParam::Chapter, chapter.chapter)
                                                 .Set(TParam::Reward, chapter.reward)
                                                 .Set(TParam::Mult, mult));
  TrackCurrencyEarn(chapter.reward, TVal::ChapterBonus);
  Log::Info("[GamePlayManager] Chapter " + std::to_string(chapter.chapter) + " complete — reward " +
            std::to_string(chapter.reward) + " (mult " + ShortestText(mult) + ")");
  lastChapterCelebration = chapter;
  ShowChapterPopup();
}

// The bonus is paid already: the popup only celebrates it, and closing it does nothing more.
void GamePlayManager::ShowChapterPopup() {
  if (!lastChapterCelebration) return;
  const ChapterCelebration& chapter = *lastChapterCelebration;
  ChapterCompleteUI::Show(world(), chapter.chapter, chapter.image, chapter.nextImage,
                          chapter.reward);
}

// ---- the balance -----------------------------------------------------------------

void GamePlayManager::SetOrangeCount(int count, std::string_view source) {
  _totalOranges += count;
  WriteBalance(_totalOranges);
  UpdateOrangeCountText();
  ArenaLevel::PlaySound(this, kBalanceSound);
  if (count > 0) TrackCurrencyEarn(count, source);
  if (count < 0) TrackCurrencySpend(-count, source, source);
}

void GamePlayManager::UpdateOrangeCountText() {
  if (Text* text = _orangeCountText.Get()) text->text = std::to_string(_totalOranges);
}

}  // namespace kf
