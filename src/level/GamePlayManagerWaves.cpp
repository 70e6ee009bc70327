// Running a level's waves: each wave's still enemies stand ready, its wave
// enemies trickle in from beyond the screen edges within the wave's cap as
// others fall, and its bosses enter together once the street is clear. Also
// the playable box that follows the camera, the weapons handed to entering
// enemies and the crates that drop from the sky.
#include <algorithm>

#include "arena/CamFollow.h"
#include "arena/SkyCrate.h"
#include "arena/WeaponNames.h"
#include "audio/GiveMeTheMusic.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "level/HandPointer.h"
#include "level/LevelDesignScript.h"
#include "platform/scene/World.h"
#include "platform/ui/Camera.h"

namespace kf {
namespace {

// Least and greatest distance beyond the box's edge at which an enemy is placed. With _right at
// 12, a wave enemy coming from the right stands between z 14 and z 17, a boss between 19 and 22.
constexpr vec2 kWaveEnemyOffset{2, 5};
constexpr vec2 kBossOffset{7, 10};
constexpr float kSpecialBossSight = 5;
constexpr float kSpawnSight = 50;

// The z of the plane's point nearest to `p`.
float NearestZ(const Plane& plane, vec3 p) {
  // The signed distance from the plane, taken along its normal, is stepped back in z; this needs a
  // normal of length 1. With normal (0, 0, 1), distance -3 and p.z 10 the signed distance is 7 and
  // the answer is 3.
  return p.z - plane.normal.z * (plane.distance + glm::dot(plane.normal, p));
}

// The shadow has its own handle on the fighter and is switched on separately from the enemy. An
// enemy without a fighter or a shadow is still shown.
void ShowWithShadow(EnemyControl& enemy) {
  enemy.gameObject().SetActive(true);
  if (CharacterControl* fighter = enemy.GetComponent<CharacterControl>())
    if (GameObject* shadow = fighter->_ShadowTransform.Get()) shadow->SetActive(true);
}

}  // namespace

// Null without a layout or with the index outside the list. The pointer leads into the _waves
// vector itself, so it must not be held while that vector grows. SpawnWaveEnemies and SpawnBosses
// use the answer unchecked, and so may be called only when there is a current wave.
Wave* GamePlayManager::CurrentWave() {
  LevelDesignScript* layout = _levelDesignScript.Get();
  if (!layout || _currentWaveInd < 0 || _currentWaveInd >= static_cast<int>(layout->_waves.size()))
    return nullptr;
  return &layout->_waves[_currentWaveInd];
}

// A multiplier below 1 counts as well as one above it; without a player the answer is false.
bool GamePlayManager::PlayerInSpeedMode() {
  const CharacterControl* player = PlayerFighter();
  return player && player->_powerUpSpeedMultiplyer != 1;
}

void GamePlayManager::PlayMusic(std::string_view name) {
  if (GiveMeTheMusic* music = _giveMeTheMusic.Get()) music->PlayMusic(name);
}

// Starts the current wave with the first of its lists that holds something: still enemies, then
// wave enemies, then bosses. The lists behind it are left to WaveProgress.
void GamePlayManager::SetWave() {
  Wave* wave = CurrentWave();
  if (!wave) {
    // A layout without waves has nothing to beat: it is won at once, as a
    // level without enemies is.
    if (const LevelDesignScript* layout = _levelDesignScript.Get();
        layout && layout->_waves.empty() && !lastWaveCleared)
      LastWaveCleared();
    return;
  }
  // The boss scene's music wins even over speed mode; elsewhere speed mode keeps the music that is
  // already playing.
  if (SpecialBossScene())
    PlayMusic("SPBoss");
  else if (!PlayerInSpeedMode())
    PlayMusic("Game");

  if (!wave->_stillEnemies.empty()) {
    // The handles are not removed from _stillEnemies here, since WaveProgress holds back the rest
    // of the wave for as long as that list has entries.
    for (const Handle<EnemyControl>& handle : wave->_stillEnemies) {
      EnemyControl* enemy = handle.Get();
      if (!enemy) continue;
      if (SpecialBossScene()) enemy->_seeDistance = kSpecialBossSight;
      // The flag makes the first still boss schedule the music and the following ones skip it.
      if (enemy->_boss && !_bossInTheScene && !SpecialBossScene()) {
        Invoke(kBossMusic, kBossMusicDelay, [this] { BossMusic(); });
        _bossInTheScene = true;
      }
      ShowWithShadow(*enemy);
      _activeEnemies.emplace_back(enemy);
      GiveWeapon(*enemy);
    }
  } else if (!wave->_waveEnemies.empty()) {
    SpawnWaveEnemies();
  } else if (!wave->_bossEnemies.empty()) {
    SpawnBosses();
  }
  // The left limit is kept and only the right one moves, out to the end of this wave.
  if (CamFollow* camera = _camFollow.Get()) camera->SetLimits(camera->_minLeft, wave->_endPoint);
  // A wave with nothing in it (or whose templates were all missing) would
  // never end; it is cleared at once.
  if (wave->_stillEnemies.empty() && wave->_waveEnemies.empty() && wave->_bossEnemies.empty() &&
      _activeEnemies.empty())
    WaveCleared();
}

// SpawnEnemy takes its mode and offsets from members, so they are set before the call. Clearing
// _bossInTheScene lets the wave's bosses schedule their music again later, even if a still boss
// had already done so.
void GamePlayManager::SpawnWaveEnemies() {
  _bossInTheScene = false;
  _spawnSameTime = false;
  _randomSpawnOffset = kWaveEnemyOffset;
  SpawnEnemy(CurrentWave()->_waveEnemies);
}

void GamePlayManager::SpawnBosses() {
  // The flag is tested before it is set: a still boss whose wave has no wave enemies has scheduled
  // the music already.
  if (!_bossInTheScene) Invoke(kBossMusic, kBossMusicDelay, [this] { BossMusic(); });
  _bossInTheScene = true;
  _spawnSameTime = true;
  _randomSpawnOffset = kBossOffset;
  SpawnEnemy(CurrentWave()->_bossEnemies);
}

void GamePlayManager::BossMusic() {
  // The camera effect plays in speed mode too; only the music gives way.
  if (CamFollow* camera = _camFollow.Get()) camera->BossEffect();
  if (!PlayerInSpeedMode()) PlayMusic("Boss");
}

// Moves randomly picked enemies from the given list into _activeEnemies. The list is the wave's
// own, taken by reference, so its shrinking is what tells WaveProgress that the wave has moved on.
// Handles to enemies that no longer exist are dropped first, which lets the loop use its picks
// unchecked.
void GamePlayManager::SpawnEnemy(std::vector<Handle<EnemyControl>>& enemies) {
  std::erase_if(enemies, [](const Handle<EnemyControl>& enemy) { return !enemy; });
  int count = static_cast<int>(enemies.size());
  if (!_spawnSameTime) {
    const Wave* wave = CurrentWave();
    const int cap = wave ? wave->SpawnCap() : 1;
    const int active = static_cast<int>(_activeEnemies.size());
    if (active > cap) return;
    // Range leaves out its upper end for whole numbers. With a cap of 3 and 1 enemy active the
    // draw is Range(1, 3), so 1 or 2 enter, but no more than the list still holds.
    count = std::min(count, world().random().Range(1, cap - active + 1));
  }
  for (int i = 0; i < count; ++i) {
    const int pick = world().random().Range(0, static_cast<int>(enemies.size()));
    EnemyControl& enemy = *enemies[pick].Get();
    // Placed before it is shown, so the enemy first appears beyond the edge and not where it was
    // created.
    enemy.transform().SetPosition(FindEnemySpawnPoint());
    enemy._seeDistance = kSpawnSight;
    ShowWithShadow(enemy);
    // Only the handle is erased; the reference to the enemy stays good for the lines below.
    enemies.erase(enemies.begin() + pick);
    _activeEnemies.emplace_back(&enemy);
    // Bosses entering here get no weapon from the layout's rules, whereas a still boss passes
    // through GiveWeapon in SetWave.
    if (!enemy._boss) GiveWeapon(enemy);
  }
}

// Each call switches sides, so bosses entering together come from both edges in turn. Depth and
// height are the player's. With _left at -4 and an offset of 3 the enemy stands at z -7.
vec3 GamePlayManager::FindEnemySpawnPoint() {
  const float offset = world().random().Range(_randomSpawnOffset.x, _randomSpawnOffset.y);
  const bool fromRight = _spawnLeft;
  _spawnLeft = !_spawnLeft;
  const vec3 player = playerFighter_ ? playerFighter_->transform().position() : vec3(0.0f);
  return {player.x, player.y, fromRight ? _right + offset : _left - offset};
}

// An enemy with something in either hand or in both keeps it. Otherwise one rule is drawn and then
// its chance is rolled, so the rules share the odds: of two rules with 20 percent each, either
// weapon is given in 10 percent of cases.
void GamePlayManager::GiveWeapon(EnemyControl& enemy) {
  CharacterControl* fighter = enemy.GetComponent<CharacterControl>();
  const LevelDesignScript* layout = _levelDesignScript.Get();
  if (!fighter || !layout || layout->_giveWeapons.empty()) return;
  if (fighter->_leftHandWeapon != WeaponNames::kNone ||
      fighter->_rightHandWeapon != WeaponNames::kNone ||
      fighter->_bothtHandWeapon != WeaponNames::kNone)
    return;
  Random& random = world().random();
  const kf::GiveWeapon& rule =
      layout->_giveWeapons[random.Range(0, static_cast<int>(layout->_giveWeapons.size()))];
  if (!random.Chance(rule._percent)) return;
  fighter->_rightHandWeapon = rule._weapon;
  fighter->AlreadyHasWeapon();
}

void GamePlayManager::StartCrateTicks() {
  const LevelDesignScript* layout = _levelDesignScript.Get();
  if (!layout || layout->_dropPercent <= 0) return;
  const float period = layout->CratePeriod();
  // Cancelling first keeps a second call from leaving two repeating ticks. The first tick comes
  // one full period after the start; at 6 seconds and 20 percent a crate falls every 30 seconds on
  // average.
  CancelInvoke(kDropCrate);
  InvokeRepeating(kDropCrate, period, period, [this] { DropCrate(); });
}

void GamePlayManager::DropCrate() {
  LevelDesignScript* layout = _levelDesignScript.Get();
  // A tick that falls in a pause, after the game is over or while the player is waited for is
  // lost, not made up later.
  if (!layout || layout->_dropPercent <= 0 || _gameOver || world().time().timeScale == 0) return;
  if (const PlayerControl* player = _playerControl.Get(); player && player->_waitForInput) return;
  if (!world().random().Chance(layout->_dropPercent)) return;
  SkyCrate::Drop(*this, layout->_dropCrate, layout->_dropCreateDamage);
}

// Sets the box's edges where the view's side planes lie nearest the player, drawn in by the
// player's wall distance. Without a camera or a player the last values stay.
void GamePlayManager::CalculateLeftRightBounds() {
  const Camera* camera = Camera::Main(world());
  const CharacterControl* player = PlayerFighter();
  if (!camera || !player) return;
  const vec3 p = player->transform().position();
  const FrustumPlanes& view = camera->CalculateFrustumPlanes();
  _left = NearestZ(view.left, p) + player->_wallCheckDist;
  _right = NearestZ(view.right, p) - player->_wallCheckDist;
  // The box moves with the camera, which stops at its limits.
  reach_ = Bounds();
  if (const CamFollow* follow = _camFollow.Get()) {
    const float at = follow->transform().position().z;
    float lastEnd = follow->_maxRight;
    if (const LevelDesignScript* layout = _levelDesignScript.Get())
      for (const Wave& wave : layout->_waves) lastEnd = std::max(lastEnd, wave._endPoint);
    // The reach is the box widened by the way the camera can still go. At z 10 with _minLeft 4 and
    // the furthest wave end at 30, the left edge moves out by 6 and the right by 20. A camera
    // already past a limit adds 0 instead of shrinking the reach.
    reach_->left -= std::max(0.0f, at - follow->_minLeft);
    reach_->right += std::max(0.0f, lastEnd - at);
  }
}

// Falls back to the plain box in the boss scene and until CalculateLeftRightBounds has first
// filled reach_.
StreetBounds GamePlayManager::Reach() const {
  if (SpecialBossScene() || !reach_) return Bounds();
  return *reach_;
}

// Asked by every fighter and street thing each frame: the boss scene's flag
// is looked up once for both answers that depend on it.
StreetLimits GamePlayManager::Limits() const {
  const bool special = GamePlayManager::SpecialBossScene();
  const StreetBounds bounds = GamePlayManager::Bounds();
  // The last value repeats the choice made in Reach(); the two must change together.
  return {_clampCharacterPositions, special, bounds, special || !reach_ ? bounds : *reach_};
}

// Takes the wave one step further. Wave enemies may enter while others still fight, but bosses
// wait until nobody is active, and the wave is cleared only when all its lists and _activeEnemies
// are empty.
void GamePlayManager::WaveProgress() {
  Wave* wave = CurrentWave();
  if (!wave || !wave->_stillEnemies.empty()) return;
  if (!wave->_waveEnemies.empty()) {
    SpawnWaveEnemies();
    return;
  }
  if (!_activeEnemies.empty()) return;
  if (!wave->_bossEnemies.empty()) {
    SpawnBosses();
    return;
  }
  WaveCleared();
}

// Counts the wave, the last one included, and then either ends the level or starts the next wave.
// SetWave calls back here when that wave is empty, so a row of empty waves is passed in one go.
void GamePlayManager::WaveCleared() {
  ++_tkWavesCleared;
  TrackWaveComplete();
  const int last = static_cast<int>(_levelDesignScript->_waves.size()) - 1;
  if (_currentWaveInd >= last) {
    LastWaveCleared();
    return;
  }
  // Must be read before the index moves on, or it would be the next wave's end.
  _prewiusWaveEndPoint = CurrentWave()->_endPoint;
  _checkPlayerInWave = true;
  if (HandPointer* hand = _handPointer.Get()) hand->SetHandActive(true);  // after its own delay
  ++_currentWaveInd;
  SetWave();
}

}  // namespace kf
