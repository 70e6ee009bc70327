// Building a level: the layout chosen by the hand-off, the player at its spawn
// point, the camera on the player, every enemy of every wave created hidden
// and scaled to the level, and then — before the first frame — the first wave,
// the crate timer and the clamp of the playable box.
//
// The in-level menu, the analytics reports and the tutorial reports join the
// set-up with their own features; until then their steps are skipped.
#include <array>

#include "arena/BreakableObj.h"
#include "arena/CamFollow.h"
#include "arena/CamShake.h"
#include "arena/CamSlowMotionDelay.h"
#include "arena/ColorEffectScript.h"
#include "arena/FloatingDamagePool.h"
#include "arena/Orange.h"
#include "arena/PowerUpScript.h"
#include "arena/UltimatePowerLabel.h"
#include "arena/WeaponNames.h"
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "level/HandPointer.h"
#include "level/LevelDesignScript.h"
#include "level/LoopLevel.h"
#include "level/LoopScaler.h"
#include "level/OrangeBudget.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/schedule/Sequence.h"
#include "platform/storage/PlainStore.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/UpgradeUI.h"
#include "screens/HUDScript.h"

namespace kf {
namespace {

constexpr int kTutorialCount = 6;
constexpr int kTutorialWithoutRageMeter = 2;
constexpr float kSpecialBossLeft = -4.5f;
constexpr float kSpecialBossRight = 5.5f;
constexpr float kHiddenSightDistance = 8;
// The layout names where props stand; the kinds take turns along the street.
constexpr std::array<std::string_view, 3> kPropTemplates = {"props/Box", "props/Barrel",
                                                            "props/TrashCan"};
constexpr std::string_view kOrangeTemplate = "Orange";
// Timed sequences of each size alive at once in a busy street: a shake, a
// hit-stop, a flicker and a combo per fighter, and an ultimate that hits a
// crowd starts a handful for every enemy in one frame while the shakes of
// its earlier blows still run (measured peaks pass 256). About 1 MB of
// frames, kept for the life of the program.
constexpr std::size_t kSequencesOfEachSize = 512;
// Damage numbers shown at once in an ordinary brawl (each fades in about a
// second); an ultimate hitting a crowd may still need more, made then.
constexpr int kDamageNumbersAhead = 32;
// Saved keys a level may write for the first time in a fight: the hints shown
// once ever, the first weapon and ultimate reported, the forced upgrades.
constexpr std::size_t kFirstTimeKeysAhead = 8;

const quat kNoRotation(1, 0, 0, 0);

std::string LevelLayoutPath(int level) {
  return "Levels/Level" + std::to_string(LoopLevel::GetBaseLevel(level));
}

EnemyControl* CreateEnemy(World& world, const std::string& enemyTemplate, vec3 position) {
  GameObject* object = Instantiate(world, enemyTemplate, position, kNoRotation);
  if (!object) return nullptr;  // the loader logged the missing template
  EnemyControl* enemy = object->GetComponent<EnemyControl>();
  if (!enemy) {
    Log::Error("[GamePlayManager] the enemy template \"" + enemyTemplate +
               "\" has no EnemyControl — left out");
    world.Destroy(*object);
  }
  return enemy;
}

}  // namespace

void GamePlayManager::Start() {
  if (levelReady_) StartLevel();
}

bool GamePlayManager::SpecialBossScene() const {
  const LevelDesignScript* layout = _levelDesignScript.Get();
  return layout && layout->_specialBossScene;
}

bool GamePlayManager::SetUpLevel() {
  // 1. Flags. The application already aims at 60 frames per second; the
  // level-complete camera comes with the outcome.
  _gameOver = _levelCompleted = _bossInTheScene = _clampCharacterPositions = false;

  // 2. The scene's players and effects; references filled beforehand are kept.
  if (!_makeNoise) _makeNoise = world().FindObjectOfType<MakeNoise>();
  if (!_giveMeTheMusic && _makeNoise) _giveMeTheMusic = _makeNoise->GetComponent<GiveMeTheMusic>();
  if (!_giveMeTheMusic) _giveMeTheMusic = world().FindObjectOfType<GiveMeTheMusic>();
  if (!_colorEffectScript) _colorEffectScript = world().FindObjectOfType<ColorEffectScript>();
  if (ColorEffectScript* colorEffect = _colorEffectScript.Get()) {
    if (GameObject* vignette = colorEffect->_effectVignette.Get()) vignette->SetActive(false);
    colorEffect->AwakeProc();
  }
  if (!_hUDScript) _hUDScript = world().FindObjectOfType<HUDScript>();
  if (!_powerUpScript) _powerUpScript = world().FindObjectOfType<PowerUpScript>();
  if (!_handPointer) _handPointer = world().FindObjectOfType<HandPointer>();
  if (PowerUpScript* meter = _powerUpScript.Get()) meter->_gamePlayManager = this;
  if (HandPointer* hand = _handPointer.Get()) hand->_gamePlayManager = this;

  // 3. The level to play.
  _currentLevel = GlobalVariables::_level;
  if (PowerUpScript* meter = _powerUpScript.Get()) meter->Show();
  if (_currentLevel == 0) _currentLevel = 1;

  // 4. Its layout.
  GameObject* layoutObject = CreateLayout();
  if (!layoutObject) return false;
  PlaceStreetPieces();

  // 5. Loop levels say how they are scaled.
  if (LoopScaler::IsActive(_currentLevel)) LoopScaler::LogLoopLevel(_currentLevel);

  // 6. The playable strip.
  LevelDesignScript& layout = *_levelDesignScript.Get();
  _up = layout._up;
  _down = layout._down;
  if (layout._specialBossScene) {
    _left = kSpecialBossLeft;
    _right = kSpecialBossRight;
    if (ColorEffectScript* colorEffect = _colorEffectScript.Get()) colorEffect->SpecialBossEffect();
  }

  // 7. and 8. The player and the camera.
  if (!CreatePlayer()) return false;
  FollowPlayerWithCamera();

  // 9. The HUD, and the attempt's count of oranges starts at nothing.
  ShowSetUpOnHUD();
  _collectedOranges = 0;
  _levelCompleteReward = 0;
  if (HUDScript* hud = _hUDScript.Get()) hud->ChangeCollectedOrangeText(0);
  _tkWavesTotal = static_cast<int>(layout._waves.size());

  // 10. and 11. Every enemy of every wave, and how many there are.
  CreateWaveEnemies();
  _currentWaveInd = 0;
  const std::vector<EnemyControl*> enemies = world().FindObjectsOfType<EnemyControl>();
  _allEnemieCount = _currentEnemieCount = static_cast<int>(enemies.size());
  _levelCompletePercent = LevelCompletePercent();  // 100 for a level without enemies
  ReserveRoomForPlay();

  // 12. The difficulty of this level, and its oranges shared out over the enemies.
  _difficulty = LevelDifficulty::FromTuning(_currentLevel, DataFunctions::GetDifficultyIndex(),
                                            layout._specialBossScene);
  _levelOrangeCount = OrangeBudget::ForLevel(_currentLevel, _difficulty.diffMult);
  const std::vector<int> shares = OrangeBudget::Split(_levelOrangeCount, _allEnemieCount);

  // 13. The enemies, set up, scaled and hidden until their wave, each with its oranges.
  SetUpEnemies(enemies, shares);

  // 14. Oranges inside the props.
  FillPropsWithOranges();

  // 15. The balance, and the player may act.
  _totalOranges = DataFunctions::GetIntData(Config::PP_Orange_Count, 0);
  if (PlayerControl* player = _playerControl.Get()) player->_inactive = false;
  if (const UpgradeUI* row = _weaponTecniqueUI.Get())
    UltimatePowerLabel::Apply(row, "GamePlayManager");
  SetUpUpgradeScreen();
  levelReady_ = true;

  // 16. The attempt is measured from here.
  TrackLevelStart();
  return true;
}

// The player's name, portrait and health, the level's number and no progress yet.
void GamePlayManager::ShowSetUpOnHUD() {
  HUDScript* hud = _hUDScript.Get();
  if (!hud) return;
  if (const PlayerControl* player = _playerControl.Get())
    hud->ChangePlayerNamePortrait(player->_name, player->_portrait);
  if (const CharacterControl* fighter = PlayerFighter())
    hud->ChangePlayerHealth(fighter->_maximumHealth, fighter->_currentHealth);
  hud->ChangeLevelName(_currentLevel);
  hud->ChangeLevelStatus(0);
}

GameObject* GamePlayManager::CreateLayout() {
  if (LevelDesignScript* present = world().FindObjectOfType<LevelDesignScript>()) {
    _levelDesignScript = present;
    _currentLevel = present->_level;
    CheckLoadedLevelLayout(*present);
    return &present->gameObject();
  }
  std::string path = LevelLayoutPath(_currentLevel);
  const int tutorial = DataFunctions::GetTutorialIndex();
  if (GlobalVariables::_tutorial && tutorial < kTutorialCount) {
    if (tutorial <= kTutorialWithoutRageMeter) {
      Log::Info("[GamePlayManager] Tutorial " + std::to_string(tutorial) +
                " — hiding power-up bar");
      if (PowerUpScript* meter = _powerUpScript.Get()) meter->Hide();
    }
    path = "Levels/Tutorial" + std::to_string(tutorial);
  }
  GameObject* object = Instantiate(world(), path);
  LevelDesignScript* layout = object ? object->GetComponent<LevelDesignScript>() : nullptr;
  if (!layout) {
    Log::Error("[GamePlayManager] LevelDesignScript not found — \"" + path +
               "\" holds no level layout; the level cannot be played");
    if (object) world().Destroy(*object);
    return nullptr;
  }
  _levelDesignScript = layout;
  CheckLoadedLevelLayout(*layout);  // logs what would spoil the level, with file and field
  return object;
}

// The props and the weapons lying in the street, where the layout puts them.
void GamePlayManager::PlaceStreetPieces() {
  const LevelDesignScript& layout = *_levelDesignScript.Get();
  for (std::size_t i = 0; i < layout._props.size(); ++i)
    Instantiate(world(), kPropTemplates[i % kPropTemplates.size()], layout._props[i]._position,
                kNoRotation);
  for (const LyingWeapon& lying : layout._lyingWeapons)
    WeaponNames::Create(world(), lying._weapon, lying._position, layout._source);
}

void GamePlayManager::FillPropsWithOranges() {
  for (BreakableObj* prop : world().FindObjectsOfType<BreakableObj>()) {
    prop->_orangeCount = world().random().Range(0, Config::MaximumSpawnOrangeCount);  // 0 to 4
    if (!AddHiddenOranges(prop->_orangeCount)) return;
  }
}

bool GamePlayManager::AddHiddenOranges(int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* object = Instantiate(world(), kOrangeTemplate, vec3(0.0f), kNoRotation);
    if (!object) return false;  // the loader logged the missing template
    object->SetActive(false);
    if (Orange* orange = object->GetComponent<Orange>()) _oranges.emplace_back(orange);
  }
  return true;
}

bool GamePlayManager::CreatePlayer() {
  if (!GlobalVariables::_player.empty()) _playerTemplate = GlobalVariables::_player;
  GameObject* object = Instantiate(world(), _playerTemplate, vec3(0.0f), kNoRotation);
  PlayerControl* player = object ? object->GetComponent<PlayerControl>() : nullptr;
  if (!player) {
    Log::Error("[GamePlayManager] the player template \"" + _playerTemplate +
               "\" has no PlayerControl — the level cannot be played");
    if (object) world().Destroy(*object);
    return false;
  }
  _playerControl = player;
  player->AwakeProc();
  CharacterControl* fighter = player->GetComponent<CharacterControl>();
  playerFighter_ = fighter;
  if (fighter) {
    fighter->_gamePlayManager = this;
    fighter->_stayInStage = true;
  }
  if (const GameObject* spawn = _playerSpawnPos.Get())
    object->transform().SetPosition(spawn->transform().position());
  else
    Log::Error(
        "[GamePlayManager] no \"PlayerSpawnPos\" in the scene — the player starts at the origin");
  return true;
}

void GamePlayManager::FollowPlayerWithCamera() {
  if (!_camFollow) _camFollow = world().FindObjectOfType<CamFollow>();
  if (CamFollow* camera = _camFollow.Get()) {
    GameObject& player = _playerControl->gameObject();
    camera->SetPosition(player.transform().position());
    camera->SetTarget(&player);
    camera->SetLimits(_levelDesignScript->_startPoint, camera->_maxRight);
  }
  if (!_camShake) _camShake = world().FindObjectOfType<CamShake>();
  if (!_camSlowMotionDelay) _camSlowMotionDelay = world().FindObjectOfType<CamSlowMotionDelay>();
}

void GamePlayManager::CreateWaveEnemies() {
  const bool loopScaled = LoopScaler::IsActive(_currentLevel);
  std::vector<Wave>& waves = _levelDesignScript->_waves;
  for (std::size_t w = 0; w < waves.size(); ++w) {
    Wave& wave = waves[w];
    wave._stillEnemies.clear();
    wave._waveEnemies.clear();
    wave._bossEnemies.clear();
    for (const StillEnemy& still : wave.stillEnemies)
      if (EnemyControl* enemy = CreateEnemy(world(), still._enemy, still._position))
        wave._stillEnemies.emplace_back(enemy);
    const int templates = static_cast<int>(wave.waweEnemies.size());
    int count = templates;
    if (loopScaled && templates > 0)
      count = LoopScaler::ScaleWave(static_cast<int>(w), templates, wave._maxSpawnEnemyCount);
    for (int j = 0; j < count; ++j)
      if (EnemyControl* enemy = CreateEnemy(world(), wave.waweEnemies[j % templates], vec3(0.0f)))
        wave._waveEnemies.emplace_back(enemy);
    for (const std::string& boss : wave.bossEnemies)
      if (EnemyControl* enemy = CreateEnemy(world(), boss, vec3(0.0f)))
        wave._bossEnemies.emplace_back(enemy);
  }
}

// The lists that waves fill in play get their room now, so that an enemy
// stepping in allocates nothing.
void GamePlayManager::ReserveRoomForPlay() {
  _activeEnemies.reserve(static_cast<std::size_t>(_allEnemieCount));
  Sequence::ReserveSmallFrames(kSequencesOfEachSize);
  if (FloatingDamagePool* numbers = DamageNumbers()) numbers->Fill(kDamageNumbersAhead);
  DataFunctions::Plain().KeepRoomForNewKeys(kFirstTimeKeysAhead);
}

void GamePlayManager::SetUpEnemies(const std::vector<EnemyControl*>& enemies,
                                   const std::vector<int>& shares) {
  const bool loopScaled = LoopScaler::IsActive(_currentLevel);
  bool orangesMade = true;
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    EnemyControl* enemy = enemies[i];
    enemy->_playerCharacterControl = playerFighter_;
    enemy->AwakeProc();
    CharacterControl* fighter = enemy->GetComponent<CharacterControl>();
    if (fighter) {
      fighter->_gamePlayManager = this;
      if (GameObject* shadow = fighter->_ShadowTransform.Get()) shadow->SetActive(false);
    }
    enemy->gameObject().SetActive(false);
    enemy->_seeDistance = kHiddenSightDistance;
    _difficulty.SetEnemyStats(*enemy);
    if (loopScaled) LoopScaler::ApplyToEnemy(enemy);
    enemy->SetValues();
    _levelDesignScript->_dropCreateDamage = _difficulty.dropCrateDamage;
    enemy->_orangeCount = i < shares.size() ? shares[i] : 0;
    enemy->_orangeCounts = OrangeBudget::PickupValues(enemy->_orangeCount);
    if (orangesMade) orangesMade = AddHiddenOranges(static_cast<int>(enemy->_orangeCounts.size()));
  }
}

void GamePlayManager::StartLevel() {
  SetWave();
  StartCrateTicks();
  Invoke(kUnlockLeftRightCalculate, kClampDelay, [this] { UnlockLeftRightCalculate(); });
}

void GamePlayManager::Update() {
  if (!levelReady_) return;
  SamplePerf();
  if (!SpecialBossScene()) CalculateLeftRightBounds();
  if (_checkPlayerInWave && playerFighter_ &&
      _prewiusWaveEndPoint - playerFighter_->transform().position().z < 2) {
    _checkPlayerInWave = false;
    if (HandPointer* hand = _handPointer.Get()) hand->SetHandActive(false);
  }
  UpdateWeaponHint();
}

}  // namespace kf
