#pragma once
// The level manager: the hub of a level that fighters, weapons, props and
// screens find at creation and call. It builds the level from the hand-off and
// its layout, runs the waves, keeps the playable box that fighters read, pays
// out the level's oranges, and ends the level in a game over (with one revive)
// or a win, writing the balance to the store. It holds the references to the
// scene's layout, sound player, camera, outcome panels, music player and
// colour effect; until a reference is filled, a call through it is skipped.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arena/StreetWeapons.h"
#include "fighters/FighterScene.h"
#include "level/LevelDifficulty.h"
#include "level/OrangeBudget.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace kf {

class Fields;
class Weapons;
class LevelDesignScript;
class MakeNoise;
class GiveMeTheMusic;
class CamFollow;
class CamShake;
class FloatingDamagePool;
class CamSlowMotionDelay;
class HUDScript;
class PowerUpScript;
class HandPointer;
class UpgradeUI;
class ColorEffectScript;
class CharacterControl;
class Orange;
class EnemyControl;
class PlayerControl;
class GameOverScript;
class GamePlayMenu;
class LevelCompletedScript;
class Text;
class UpgradePanel;
class Weapons;
struct Wave;

class GamePlayManager : public FighterScene {
 public:
  // Out of line: the upgrade screen's panel is complete only there.
  explicit GamePlayManager(GameObject& owner);
  ~GamePlayManager() override;

  // Playable box: depth limits on x, scrolling limits on z.
  float _up = 0;
  float _down = 0;
  float _left = 0;
  float _right = 0;
  // Fighters stay inside the playable box once this is set.
  bool _clampCharacterPositions = false;

  // The weapons of the street, kept up by the weapons themselves.
  StreetWeapons& streetWeapons() override { return streetWeapons_; }
  const StreetWeapons& streetWeapons() const { return streetWeapons_; }

  // ---- pickups: the orange pool, heal pickups, weapon pick-ups ----------------
  // (GamePlayManagerPickups.cpp)
  // Hidden orange pickups made at set-up; breaking props and dying enemies
  // take theirs from the front.
  std::vector<Handle<Orange>> _oranges;
  // Heal pickups lying in the level (their objects, whose place is their transform's).
  std::vector<Handle<GameObject>> _bananaTransform;
  // Oranges picked up in this attempt, and the balance they are added to.
  int _collectedOranges = 0;
  int _totalOranges = 0;
  // Weapons the player's fighter picked up in this attempt.
  int _tkWeaponPicks = 0;

  void PickOrange(Orange& orange) override;
  void BananaSpawned(Transform& banana) override;
  void PickBanana(float percent, Transform& banana) override;
  void ReportWeaponPicked() override;
  // The first live orange of the pool, taken out of it; null when the pool is empty.
  Orange* TakeOrange() override;
  // The player's fighter, looked up once it exists; null before.
  CharacterControl* PlayerFighter() override;
  // ---- end of pickups ----------------------------------------------------------

  bool _bossInTheScene = false;
  bool _gameOver = false;

  // The scene's pieces, empty until their features are in the scene.
  Handle<LevelDesignScript> _levelDesignScript;
  Handle<MakeNoise> _makeNoise;
  Handle<GiveMeTheMusic> _giveMeTheMusic;
  Handle<CamFollow> _camFollow;
  Handle<CamShake> _camShake;
  Handle<CamSlowMotionDelay> _camSlowMotionDelay;
  Handle<HUDScript> _hUDScript;
  Handle<PowerUpScript> _powerUpScript;
  Handle<HandPointer> _handPointer;
  // The rows of the level-complete panel's upgrade screen.
  Handle<UpgradeUI> _healthUI;
  Handle<UpgradeUI> _weaponTecniqueUI;
  Handle<UpgradeUI> _punchPowerUI;
  Handle<UpgradeUI> _kickPowerUI;
  Handle<ColorEffectScript> _colorEffectScript;

  // Template of the floating damage number a hit fighter shows (a resource path).
  std::string floatDamageTemplate = "FloatingDamage";

  // Damage the player received and damage enemies received, this attempt.
  float _tkDmgTaken = 0;
  float _tkDmgDealt = 0;

  // Presses of the ultimate button this attempt (a press that fires nothing counts too).
  int _tkUltUsed = 0;

  void ReportDamageTaken(float damage) override { _tkDmgTaken += damage; }
  void ReportDamageDealt(float damage) override { _tkDmgDealt += damage; }
  void ReportUltimateUsed() { ++_tkUltUsed; }
  void EnemyDie(EnemyControl& enemy) override;

  // ---- telemetry of the attempt (GamePlayManagerTelemetry.cpp) ------------------
  // Game time at the level's start and at the running wave's start. Kept in
  // double, as the world's clock, so a long level's duration stays exact.
  double _tkLevelStartTime = 0;
  double _tkWaveStartTime = 0;
  int _tkAttemptNo = 0;
  std::string _tkLevelType = "normal";
  int _tkChapter = 0;
  // The end of this attempt was reported (one level_end per level scene).
  bool _tkLevelEnded = false;
  // Frame rates sampled on frames with a running clock.
  float _tkFpsAccum = 0;
  int _tkFpsFrames = 0;
  float _tkFpsMin = 0;

  void TrackLevelStart();
  void TrackLevelEnd(std::string_view result);
  // The in-level menu's leaving or restarting before the level is won.
  void TrackLevelQuit();
  void TrackLevelLose();
  void TrackWaveComplete();
  void TrackPlayerDeath();
  void TrackCurrencyEarn(int amount, std::string_view source);
  void TrackCurrencySpend(int amount, std::string_view sink, std::string_view itemId);
  // The oranges a revive actually took (nothing when none).
  void TrackReviveSpend(int amount);
  void TrackPerfSample();
  void SamplePerf();
  std::string_view GetLevelType() const;
  std::string_view GetKillerType() const;
  float GetPlayerPower();
  float GetHpPct();
  // A revive bought with oranges: the balance pays what it can of the price,
  // never going below 0, and the spend reported is what was taken.
  int PayReviveWithOranges(int price);
  // A tutorial level won: its step done, and past the second the whole
  // first-time experience.
  void TrackTutorialDone();
  // The application going to the background on the game-over panel: the
  // attempt's end is kept as a lost one unless the player comes back to it.
  void OnApplicationPause(bool paused) override;
  static constexpr int kPerfSampleMinFrames = 60;
  // ---- end of telemetry ----------------------------------------------------------

  // ---- outcome and rewards (GamePlayManagerOutcome.cpp) ------------------------
  // The level's orange budget, fixed at set-up and spread over its enemies.
  int _levelOrangeCount = 0;
  // Share of the level's enemies defeated, 0 to 100.
  float _levelCompletePercent = 0;
  bool _secondChanceUsed = false;
  // Kills, deaths of the player and cleared waves of this attempt, and the
  // layout's wave count.
  int _tkKills = 0;
  int _tkDeaths = 0;
  int _tkWavesCleared = 0;
  int _tkWavesTotal = 0;
  // Set once the last wave is cleared: the win is pending (or done).
  bool lastWaveCleared = false;
  // Set once the game-over panel has been filled and opened (the attempt is
  // lost unless the player revives).
  bool gameOverShown = false;

  Handle<GameOverScript> _gameOverScript;
  Handle<LevelCompletedScript> _levelCompletedScript;
  // Opens the outcome panels and brings the player back to play after a revive.
  Handle<GamePlayMenu> _gamePlayMenu;
  // The level-complete showcase: its camera, the holder the hero stands in,
  // and the hero made there.
  Handle<GameObject> cameraEndGame;
  Handle<GameObject> playerHolder;
  Handle<GameObject> heroEndGame;
  Handle<GameObject> giftMenu;
  Handle<GameObject> ratePopup;
  // The balance text and fighter's name of the level-complete panel's upgrade screen.
  Handle<Text> _orangeCountText;
  Handle<Text> _playerName;

  void PlayerDie() override;
  void GameOver();
  void RevivePlayer();
  void LevelCompLeted();
  void DoubleOranges();
  void TryChapterComplete();
  // The fighter this level rewards, or the teaser of the next (GamePlayManagerMilestones.cpp).
  void TryMilestoneUnlock();
  void SetOrangeCount(int count, std::string_view source);
  void UpdateOrangeCountText();
  void GenHeroEndGame(const std::string& heroTemplate);
  void ShowRatePopup();
  // The daily gift's popup inside the level (GamePlayManagerGift.cpp).
  void ShowGiftPopup();
  void CloseGiftPopup();
  void WatchVideoToGetGift();
  // Connects the popup's buttons to the three above, and the gift buttons
  // among the level's screens under `screens` to ShowGiftPopup.
  void WireGiftPopup(GameObject* screens);

  // The last chapter completed here, which the chapter popup shows.
  std::optional<ChapterCelebration> lastChapterCelebration;
  void ShowChapterPopup();

  static constexpr std::string_view kGameOver = "GameOver";
  static constexpr std::string_view kLevelCompLeted = "LevelCompLeted";
  static constexpr float kGameOverDelay = 2.5f;
  static constexpr float kLevelCompletedDelay = 3.0f;
  // ---- end of outcome ----------------------------------------------------------

  // ---- the level-complete upgrade screen (GamePlayManagerUpgrades.cpp) ---------
  // Its buy buttons answer once the rows are in the scene; purchases there
  // feed the tutorial's forced upgrade.
  void SetUpUpgradeScreen();
  void FillUpgradeUI();
  void CheckUpgradeCounts();
  // The screen's panel, made with the first row; null while the scene has no row.
  UpgradePanel* UpgradeScreen();
  // The in-level menu's level-complete panel, whose buttons lead away from the win.
  GameObject* LevelCompletedMenu();
  // ---- end of the upgrade screen -----------------------------------------------

  // ---- weapon hint (GamePlayManagerWeaponHint.cpp) -----------------------------
  // Once ever, from the third tutorial level on: a short slow motion and the
  // hint pointer on the first weapon lying free, for five seconds or until it
  // is picked up.
  Handle<Weapons> _hintWeapon;
  double _hintWeaponEndTime = 0;  // unscaled time
  bool _weaponHintChecked = false;
  static constexpr std::string_view PP_HintWeaponShown = "hint_weapon_shown";
  void UpdateWeaponHint();
  // ---- end of weapon hint ------------------------------------------------------

  // ---- set-up (GamePlayManagerSetUp.cpp) ---------------------------------------
  // Default player of the scene; the hand-off's fighter replaces it.
  std::string _playerTemplate = "fighters/Lumberjack";
  int _currentLevel = 1;
  Handle<PlayerControl> _playerControl;
  // Where the player starts: the scene's "PlayerSpawnPos" object.
  Handle<GameObject> _playerSpawnPos;
  bool _levelCompleted = false;
  int _allEnemieCount = 0;
  int _currentEnemieCount = 0;
  int _levelCompleteReward = 0;
  // How strong this level's enemies and crates are, worked out at set-up.
  LevelDifficulty _difficulty;

  // Builds the level from the hand-off and its layout; false (with an error
  // line) when no layout can be found — the level then cannot be played. The
  // level scene calls it once the manager is awake, so that what set-up
  // creates finds the manager; managers of other scenes (test streets, tools)
  // are filled by hand.
  bool SetUpLevel();
  bool levelReady() const { return levelReady_; }
  // Before the first frame: the first wave, the crate timer, the clamp.
  void StartLevel();
  void UnlockLeftRightCalculate() { _clampCharacterPositions = true; }
  void CalculateLeftRightBounds();

  void Start() override;
  void Update() override;

  static constexpr std::string_view kPlayerSpawnPos = "PlayerSpawnPos";
  static constexpr std::string_view kDropCrate = "DropCrate";
  static constexpr std::string_view kUnlockLeftRightCalculate = "UnlockLeftRightCalculate";
  static constexpr std::string_view kBossMusic = "BossMusic";
  static constexpr float kClampDelay = 0.5f;
  static constexpr float kBossMusicDelay = 1.5f;
  // ---- end of set-up -----------------------------------------------------------

  // ---- waves (GamePlayManagerWaves.cpp) ----------------------------------------
  std::vector<Handle<EnemyControl>> _activeEnemies;
  int _currentWaveInd = 0;
  // Waiting for the player to walk up to the end point of the wave just cleared.
  bool _checkPlayerInWave = false;
  float _prewiusWaveEndPoint = 0;
  // Distance beyond the screen edge at which enemies appear, (min, max).
  vec2 _randomSpawnOffset{2, 5};
  bool _spawnSameTime = false;
  bool _spawnLeft = false;

  void SetWave();
  void BossMusic();
  void SpawnEnemy(std::vector<Handle<EnemyControl>>& enemies);
  vec3 FindEnemySpawnPoint();
  void GiveWeapon(EnemyControl& enemy);
  void DropCrate();
  // The running wave; null before set-up or past the last wave.
  Wave* CurrentWave();
  // ---- end of waves ------------------------------------------------------------

  // Whether the level's layout is a special boss arena.
  bool SpecialBossScene() const override;

  // ---- what fighters ask of the level (GamePlayManagerScene.cpp) ---------------
  void PlaySFX(std::string_view sound) override;
  void PlayMusic(std::string_view music) override;
  void ShakeCamera(float amount) override;
  void PushCamera(float amount) override;
  void FrameCamera(CameraShot shot) override;
  void StopTime(float seconds) override;
  void PowerUpColor(bool on) override;
  void ShowFloatingDamage(vec3 at, float value, bool overEnemy, int direction) override;
  void HapticPulse(bool strong) override;
  void ShowPlayerHealth(float maximum, float current) override;
  void ShowEnemyStatus(float maximum, float current, std::string_view name,
                       GameObject& enemy) override;
  void CountComboHit(int direction) override;
  void ShowInfo(std::string_view text, int direction) override;
  void GainRage(float amount) override;
  void ResetRage() override;
  void ShowPowerUpInfo() override;
  bool PressUltimateButton() override;
  StreetBounds Bounds() const override { return {_up, _down, _left, _right}; }
  // The box as far as the camera may scroll: back to the level's start, on to
  // the last wave's end (worked out with the box each frame).
  StreetBounds Reach() const override;
  bool KeepsFightersInside() const override { return _clampCharacterPositions; }
  StreetLimits Limits() const override;
  bool BossInTheScene() const override { return _bossInTheScene; }
  bool LevelIsOver() const override { return _gameOver; }
  // The time scale of a hit-stop or slow motion still running, else 1: what
  // a screen closing over the level puts back.
  float TimeScaleOfRunningEffects() const;
  // Before a scene change: a hint's slow motion still running ends as if on
  // time, whatever scale a pause or the change itself set meanwhile.
  void EndTimeEffects();
  // ---- end of what fighters ask ------------------------------------------------

  // The authored box and flags of a scene's manager.
  void ReadFields(const Fields& fields);

 private:
  GameObject* CreateLayout();
  void ShowSetUpOnHUD();
  void PlaceStreetPieces();
  void FillPropsWithOranges();
  bool CreatePlayer();
  void FollowPlayerWithCamera();
  void CreateWaveEnemies();
  void ReserveRoomForPlay();
  FloatingDamagePool* DamageNumbers();
  void SetUpEnemies(const std::vector<EnemyControl*>& enemies, const std::vector<int>& shares);
  // Hidden orange pickups made into the pool; false when the template is missing.
  bool AddHiddenOranges(int count);
  void ActivateEnemy(EnemyControl& enemy);
  void SpawnWaveEnemies();
  void SpawnBosses();
  void WaveProgress();
  void WaveCleared();
  void StartCrateTicks();
  // Outcome steps (GamePlayManagerOutcome.cpp).
  void DropEnemyOranges(EnemyControl& enemy);
  float LevelCompletePercent() const;
  void LastWaveCleared();
  void ScheduleWin();
  void RaiseBestLevel();
  void FillGameOverPanel();
  // The level-complete panel's reward, bonus and total; on the win it also
  // unlocks the next level.
  void FillLevelCompletedPanel(int reward, int bonus, int total, bool win);
  // Through the in-level menu; without one the level cannot show them (logged).
  void OpenGameOverMenu();
  void OpenLevelCompletedMenu();
  void BackToPlay();
  bool PlayerInSpeedMode();

  Handle<CharacterControl> playerFighter_;  // PlayerFighter()'s cache
  bool levelReady_ = false;
  // Reach()'s answer, once the box has been worked out from the camera.
  std::optional<StreetBounds> reach_;
  StreetWeapons streetWeapons_;
  // The last wave fell while the player was down: the win comes after a revive.
  bool winAfterRevive_ = false;
  std::unique_ptr<UpgradePanel> upgradePanel_;
};

}  // namespace kf
