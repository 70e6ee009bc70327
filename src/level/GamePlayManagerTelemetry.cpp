// What the level tells the analytics manager about each attempt: its start,
// its waves, the player's death, its end (once per level scene), the oranges
// earned and spent, and the frame rate. The sums start at set-up and survive
// a revive, so a revived attempt reports both lives.
//
// Reports are built at the start, the end, deaths and waves only; the
// per-frame sample just adds numbers.
#include <algorithm>
#include <limits>
#include <string>

#include "arena/PowerUpScript.h"
#include "arena/Weapons.h"
#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesignScript.h"
#include "level/LoopLevel.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/StoredKeys.h"
#include "services/TAttr.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TStep.h"
#include "services/TVal.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

// Key in the plain store: 0 or absent until a first weapon pick-up has been reported, 1 from then
// on. ReportWeaponPicked reads and writes it.
constexpr std::string_view kTrackedFirstWeapon = "tracked_first_weapon";
// Levels 1 to 12 make chapter 1, 13 to 24 chapter 2. Both the chapter number and the chapter-end
// level type are worked out from this.
constexpr int kLevelsPerChapter = 12;

// Looked up afresh for each report and may be null, so callers test the result before using it.
VTrackingManager* Tracking() { return VTrackingManager::Instance; }

// The field order matters: StoredUpgradeCounts fills this struct by position.
struct UpgradeCounts {
  int health = 0, punch = 0, kick = 0, weaponTecnique = 0;
  // Four counts near the int limit add up to the limit instead of wrapping around.
  int Total() const {
    // The leading 0LL makes each addition run in long long. Starting with health + punch would add
    // in int and could overflow before the limit is applied.
    const long long sum = 0LL + health + punch + kick + weaponTecnique;
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
  }
};

// Reads the saved counts under the fighter's own keys, so they are numbers of purchases, unlike
// the live stat values that GetPlayerPower adds up.
UpgradeCounts StoredUpgradeCounts(int fighterId) {
  const auto count = [fighterId](std::string_view field) {
    return DataFunctions::GetUpgradeCount(StoredKeys::UpgradeCount(fighterId, field));
  };
  // Positional: health, punch, kick, weapon tecnique, as in UpgradeCounts. All four are ints, so a
  // swapped pair would still compile and be reported under the wrong names.
  return {count(Config::PP_CharacterHealthUpgradeCount),
          count(Config::PP_CharacterPunchPowerUpgradeCount),
          count(Config::PP_CharacterKickPowerUpgradeCount),
          count(Config::PP_CharacterWeaponTecniqueUpgradeCount)};
}

// The performance sample's own tiers: no memory reported counts as low.
std::string_view PerfTier(int ramMb) {
  // The bounds belong to the upper tier: 3071 is low, 3072 and 6143 are mid, 6144 is high.
  if (ramMb < 3072) return TVal::TierLow;
  if (ramMb < 6144) return TVal::TierMid;
  return TVal::TierHigh;
}

}  // namespace

// ---- derived values --------------------------------------------------------------

std::string_view GamePlayManager::GetLevelType() const {
  // The first match wins, so the order is part of the result: a tutorial is reported as such
  // whatever its level number, and level 24 counts as a chapter end even in a special boss scene.
  if (GlobalVariables::_tutorial) return TVal::Tutorial;
  // The test for a positive level keeps level 0 out, since 0 % 12 is also 0.
  if (_currentLevel > 0 && _currentLevel % kLevelsPerChapter == 0) return TVal::ChapterEnd;
  if (SpecialBossScene()) return TVal::SpecialBoss;
  return TVal::Normal;
}

// Judged by who is in the scene at the time of the call, not by who struck the last blow: with a
// boss present, a death caused by an ordinary enemy is still put down to the boss.
std::string_view GamePlayManager::GetKillerType() const {
  if (SpecialBossScene()) return TVal::SpecialBoss;
  if (_bossInTheScene) return TVal::Boss;
  return TVal::Normal;
}

// One number for the player's strength, with weapon tecnique weighted tenfold: health 100, punch
// 20, kick 15 and tecnique 2 give 100 + 20 + 15 + 20 = 155. Without a player it is 0.
float GamePlayManager::GetPlayerPower() {
  const PlayerControl* player = _playerControl.Get();
  if (!player) return 0;
  return player->_healthU + player->_punchPowerU + player->_kickPowerU +
         10 * player->_weaponTecniqueU;
}

// Health as a percentage from 0 to 100: 30 of 120 gives 25. A missing fighter or a maximum of zero
// or less gives 0, which also keeps the division below from dividing by zero.
float GamePlayManager::GetHpPct() {
  const CharacterControl* fighter = PlayerFighter();
  if (!fighter || fighter->_maximumHealth <= 0) return 0;
  return std::clamp(fighter->_currentHealth / fighter->_maximumHealth, 0.0f, 1.0f) * 100;
}

// ---- start and end ---------------------------------------------------------------

void GamePlayManager::TrackLevelStart() {
  // Runs as the last step of SetUpLevel because it reads what the earlier steps filled in: the
  // layout, the player, the level number and the orange balance.
  VTrackingManager* tracking = Tracking();
  if (!tracking) {
    Log::Error("[GamePlayManager] VTrackingManager.Instance null — level_start không được gửi");
    return;
  }
  // Both clocks start together. The level's keeps this value for the whole attempt, while
  // TrackWaveComplete moves the wave's forward.
  _tkLevelStartTime = _tkWaveStartTime = world().time().time;
  // A minimum of 0 stands for "no sample yet"; SamplePerf replaces it with the first rate it
  // measures.
  _tkFpsAccum = _tkFpsMin = 0;
  _tkFpsFrames = 0;
  _tkDmgTaken = _tkDmgDealt = 0;
  _tkKills = _tkUltUsed = _tkWeaponPicks = 0;
  // Opens the gate that lets TrackLevelEnd send one end for this attempt.
  _tkLevelEnded = false;
  const LevelDesignScript* layout = _levelDesignScript.Get();
  _tkWavesTotal = layout ? static_cast<int>(layout->_waves.size()) : 0;
  // Tutorials are chapter 0. Otherwise the level is shifted down by one before dividing, so that
  // level 12 gives 11 / 12 + 1 = 1 and level 13 gives 12 / 12 + 1 = 2.
  _tkChapter = GlobalVariables::_tutorial ? 0 : (_currentLevel - 1) / kLevelsPerChapter + 1;
  // Kept as a copy so that the death and end reports carry the type the attempt started with, even
  // if the tutorial flag changes in between.
  _tkLevelType = std::string(GetLevelType());

  tracking->SetContextLevel(_currentLevel);
  tracking->SetContextGold(_totalOranges);
  // Stored because the death and end reports must name the same attempt as this start.
  _tkAttemptNo = tracking->BumpAttempt(_currentLevel);

  const PlayerControl* player = _playerControl.Get();
  const UpgradeCounts upgrades = StoredUpgradeCounts(player ? player->_id : 0);
  const float power = GetPlayerPower();
  tracking->Track(TEvent::LevelStart,
                  TParams::New()
                      .Set(TParam::LevelType, std::string_view(_tkLevelType))
                      .Set(TParam::Chapter, _tkChapter)
                      .Set(TParam::IsLoop, LoopLevel::IsLoopLevel(_currentLevel))
                      .Set(TParam::LoopIndex, LoopLevel::GetLoopIndex(_currentLevel))
                      .Set(TParam::AttemptNo, _tkAttemptNo)
                      .Set(TParam::SessionLevelNo, tracking->NextSessionLevelNo())
                      .Set(TParam::PlayerPower, power)
                      .Set(TParam::UpgTotal, upgrades.Total())
                      .Set(TParam::HpUpg, upgrades.health)
                      .Set(TParam::PunchUpg, upgrades.punch)
                      .Set(TParam::KickUpg, upgrades.kick)
                      .Set(TParam::WeptecUpg, upgrades.weaponTecnique)
                      .Set(TParam::WavesTotal, _tkWavesTotal));
  // TrackLevelEnd builds the same chapter and level names, so a change here must be made there and
  // in OnApplicationPause too.
  tracking->TrackProgression(ProgressionStatus::Started, "chapter_" + std::to_string(_tkChapter),
                             "level_" + std::to_string(_currentLevel));
  tracking->SetUserAttr(TAttr::CurrentChapter, _tkChapter);
  Log::Info("[GamePlayManager] level_start: level=" + std::to_string(_currentLevel) +
            ", type=" + _tkLevelType + ", attempt=" + std::to_string(_tkAttemptNo) +
            ", power=" + ShortestText(power) + ", waves=" + std::to_string(_tkWavesTotal));
  // The matching Done comes from TrackTutorialDone, which reads the tutorial index again; the two
  // pair up only if the index has not moved by then.
  if (GlobalVariables::_tutorial) {
    const int step = DataFunctions::GetTutorialIndex();
    tracking->TrackFtueStep(step, "tutorial" + std::to_string(step), TVal::Start);
  }
}

namespace {

// Shared by TrackLevelEnd and OnApplicationPause, so a loss kept for later has the same fields as
// one sent at once. The values are read at the moment of the call.
TParams LevelEndParams(GamePlayManager& level, std::string_view result, float duration) {
  TParams p = TParams::New();
  p.Set(TParam::LevelType, std::string_view(level._tkLevelType))
      .Set(TParam::Result, result)
      .Set(TParam::DurationS, duration)
      .Set(TParam::AttemptNo, level._tkAttemptNo)
      .Set(TParam::WavesCleared, level._currentWaveInd)
      .Set(TParam::WavesTotal, level._tkWavesTotal)
      .Set(TParam::HpPctLeft, level.GetHpPct())
      .Set(TParam::DmgTaken, level._tkDmgTaken)
      .Set(TParam::DmgDealt, level._tkDmgDealt)
      .Set(TParam::Kills, level._tkKills)
      .Set(TParam::UltUsed, level._tkUltUsed)
      .Set(TParam::WeaponPicks, level._tkWeaponPicks)
      .Set(TParam::ReviveUsed, level._secondChanceUsed)
      .Set(TParam::OrangeEarned, level._collectedOranges);
  return p;
}

}  // namespace

void GamePlayManager::TrackLevelEnd(std::string_view result) {
  VTrackingManager* tracking = Tracking();
  if (!tracking) {
    Log::Error("[GamePlayManager] VTrackingManager.Instance null — level_end không được gửi");
    return;
  }
  // The first result stands: a quit that follows a reported loss sends nothing more.
  if (_tkLevelEnded) return;
  _tkLevelEnded = true;
  const float duration = static_cast<float>(world().time().time - _tkLevelStartTime);
  TParams params = LevelEndParams(*this, result, duration);
  tracking->Track(TEvent::LevelEnd, params);
  tracking->TrackProgression(
      result == TVal::Win ? ProgressionStatus::Completed : ProgressionStatus::Failed,
      "chapter_" + std::to_string(_tkChapter), "level_" + std::to_string(_currentLevel));
  // Pick-ups are not reported one by one here; the attempt's whole collection goes out as a single
  // earning.
  if (_collectedOranges > 0) TrackCurrencyEarn(_collectedOranges, TVal::Pickup);
  TrackPerfSample();
  // Only a win clears the level's attempt count; a loss or a quit leaves it alone.
  if (result == TVal::Win) tracking->ClearAttempt(_currentLevel);
  Log::Info("[GamePlayManager] level_end: level=" + std::to_string(_currentLevel) +
            ", result=" + std::string(result) + ", duration=" + ShortestText(duration) +
            "s, waves=" + std::to_string(_currentWaveInd) + "/" + std::to_string(_tkWavesTotal));
}

void GamePlayManager::TrackTutorialDone() {
  VTrackingManager* tracking = Tracking();
  if (!tracking) return;
  const int step = DataFunctions::GetTutorialIndex();
  tracking->TrackFtueStep(step, "tutorial" + std::to_string(step), TVal::Done);
  // Tutorials 0 to 2 report just their own step. From 3 on, finishing one also marks the whole
  // introduction as complete.
  if (step <= 2) return;
  tracking->TrackFtueStep(TStep::FtueComplete, "ftue_complete", TVal::Done);
  tracking->SetUserAttr(TAttr::TutorialCompleted, true);
}

void GamePlayManager::TrackLevelQuit() { TrackLevelEnd(TVal::Quit); }
void GamePlayManager::TrackLevelLose() { TrackLevelEnd(TVal::Lose); }

// A game-over panel left for the background is kept as a lost attempt; the
// loss is sent only when the player never returns (next launch). A player who
// returns may revive and win, and that attempt is then reported as won.
void GamePlayManager::OnApplicationPause(bool paused) {
  VTrackingManager* tracking = Tracking();
  // Nothing is kept or dropped before the level is ready, or once its end is reported or the level
  // is won.
  if (!tracking || !levelReady_ || _tkLevelEnded || _levelCompleted) return;
  if (!paused) {
    tracking->DropPendingLevelEnd();
    return;
  }
  // Leaving in the middle of a fight keeps nothing; only a game over with waves still to clear
  // counts as a possible loss.
  if (!_gameOver || lastWaveCleared) return;
  const float duration = static_cast<float>(world().time().time - _tkLevelStartTime);
  // _tkLevelEnded stays false here, which is what lets a returning player's real result still be
  // sent.
  tracking->KeepPendingLevelEnd(LevelEndParams(*this, TVal::Lose, duration).Build(),
                                "chapter_" + std::to_string(_tkChapter),
                                "level_" + std::to_string(_currentLevel));
}

// ---- during play -----------------------------------------------------------------

void GamePlayManager::TrackPlayerDeath() {
  // Does not close the attempt, since a revive may follow; one attempt can therefore report
  // several deaths.
  VTrackingManager* tracking = Tracking();
  if (!tracking) return;
  const CharacterControl* fighter = PlayerFighter();
  // Tests the handles rather than the list's size, because a slot may be there and hold no weapon.
  const bool hasWeapon =
      fighter && std::any_of(fighter->_holdedWeaopons.begin(), fighter->_holdedWeaopons.end(),
                             [](const Handle<Weapons>& weapon) { return bool(weapon); });
  const PowerUpScript* rageMeter = _powerUpScript.Get();
  const float ultCharge = rageMeter ? rageMeter->GetBarPercent() : 0;
  tracking->Track(
      TEvent::PlayerDeath,
      TParams::New()
          .Set(TParam::WaveIndex, _currentWaveInd)
          .Set(TParam::WavesTotal, _tkWavesTotal)
          .Set(TParam::KillerType, GetKillerType())
          .Set(TParam::HpPctAtDeath, 0.0f)
          .Set(TParam::ElapsedS, static_cast<float>(world().time().time - _tkLevelStartTime))
          .Set(TParam::UltChargePct, ultCharge)
          .Set(TParam::HasWeapon, hasWeapon)
          .Set(TParam::LevelType, std::string_view(_tkLevelType))
          .Set(TParam::AttemptNo, _tkAttemptNo));
}

void GamePlayManager::TrackWaveComplete() {
  VTrackingManager* tracking = Tracking();
  if (!tracking) return;
  tracking->Track(
      TEvent::WaveComplete,
      TParams::New()
          .Set(TParam::WaveIndex, _currentWaveInd)
          .Set(TParam::WavesTotal, _tkWavesTotal)
          .Set(TParam::ElapsedS, static_cast<float>(world().time().time - _tkWaveStartTime))
          .Set(TParam::HpPct, GetHpPct()));
  // Restarted only after the report has used the old value: waves ending 40 s and 65 s into the
  // level report 40 and 25.
  _tkWaveStartTime = world().time().time;
}

void GamePlayManager::ReportWeaponPicked() {
  // Counted before looking for a manager, because the end report needs the full number of
  // pick-ups.
  ++_tkWeaponPicks;
  VTrackingManager* tracking = Tracking();
  if (!tracking) return;  // the first pick-up is reported once a manager hears it
  PlainStore& plain = DataFunctions::Plain();
  if (plain.GetInt(kTrackedFirstWeapon, 0) != 0) return;
  plain.SetInt(kTrackedFirstWeapon, 1);
  tracking->TrackFtueStep(TStep::FirstWeapon, "first_weapon", TVal::Done);
}

// ---- oranges ---------------------------------------------------------------------

void GamePlayManager::TrackCurrencyEarn(int amount, std::string_view source) {
  // The balance is reported as it stands and the amount is not added here, so a caller must have
  // credited it beforehand for it to be the balance after earning.
  VTrackingManager* tracking = Tracking();
  if (!tracking || amount <= 0) return;
  tracking->SetContextGold(_totalOranges);
  tracking->Track(TEvent::CurrencyEarn, TParams::New()
                                            .Set(TParam::Amount, amount)
                                            .Set(TParam::Source, source)
                                            .Set(TParam::BalanceAfter, _totalOranges));
}

// Like TrackCurrencyEarn, it only reports: the caller has to take the amount off the balance
// first.
void GamePlayManager::TrackCurrencySpend(int amount, std::string_view sink,
                                         std::string_view itemId) {
  VTrackingManager* tracking = Tracking();
  if (!tracking || amount <= 0) return;
  tracking->SetContextGold(_totalOranges);
  tracking->Track(TEvent::CurrencySpend, TParams::New()
                                             .Set(TParam::Amount, amount)
                                             .Set(TParam::Sink, sink)
                                             .Set(TParam::ItemId, itemId)
                                             .Set(TParam::BalanceAfter, _totalOranges));
}

void GamePlayManager::TrackReviveSpend(int amount) {
  TrackCurrencySpend(amount, TVal::Revive, TVal::Revive);
}

int GamePlayManager::PayReviveWithOranges(int price) {
  // Takes no more than the player has: a price of 100 with 60 oranges takes 60, and a negative
  // price takes 0. The inner max keeps the upper bound from falling below 0, which std::clamp does
  // not allow.
  const int taken = std::clamp(price, 0, std::max(_totalOranges, 0));
  // Lowered before the report, which reads _totalOranges as the balance after spending. If nothing
  // was taken, the report is skipped.
  _totalOranges -= taken;
  DataFunctions::SaveData(Config::PP_Orange_Count, _totalOranges);
  TrackReviveSpend(taken);
  return taken;
}

// ---- frame rate ------------------------------------------------------------------

void GamePlayManager::SamplePerf() {
  const Time& time = world().time();
  // Frames of a stopped game are left out, and a zero frame time would divide by zero below.
  if (time.timeScale <= 0 || time.unscaledDeltaTime <= 0) return;
  // Uses real frame time, so a hit-stop or slow motion does not show up as a change in frame rate.
  const float rate = 1.0f / time.unscaledDeltaTime;
  ++_tkFpsFrames;
  // The average is taken over the rates, not over elapsed time: one frame at 60 and one at 30 give
  // 45, though two frames in 0.05 s would be 40.
  _tkFpsAccum += rate;
  if (_tkFpsMin <= 0 || _tkFpsMin > rate) _tkFpsMin = rate;
}

void GamePlayManager::TrackPerfSample() {
  VTrackingManager* tracking = Tracking();
  // An attempt with too few sampled frames sends no sample, as its average would say little.
  if (!tracking || _tkFpsFrames < kPerfSampleMinFrames) return;
  const int ramMb = tracking->GetRamMb();
  tracking->Track(TEvent::PerfSample,
                  TParams::New()
                      .Set(TParam::FpsAvg, _tkFpsAccum / static_cast<float>(_tkFpsFrames))
                      .Set(TParam::FpsMin, _tkFpsMin)
                      .Set(TParam::DeviceTier, PerfTier(ramMb))
                      .Set(TParam::RamMb, ramMb));
}

}  // namespace kf
