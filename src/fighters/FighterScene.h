#pragma once
// What a fighter (and a thing in the street: a weapon, a prop, a pickup) asks
// of the scene around it, in one place: feedback (sounds, music, the camera's
// shake, pushes and framing, hit-stop, the colour effect, floating numbers,
// haptic pulses), reports (damage, deaths, weapon picks, pickups) and lookups
// (the player's fighter, the street's box, the level's moments, the weapons
// lying about, the pool of oranges). The level manager is the scene of a level;
// a street without one (a test, a tool) may put any stand-in in its place.
// Fighters and street things know the level only through this, so the level
// can change without them following.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace kf {

class CharacterControl;
class EnemyControl;
class GameObject;
class Orange;
class StreetWeapons;
class Transform;

// Where the playable box lies: depth limits on x, scrolling limits on z.
struct StreetBounds {
  float up = 0;
  float down = 0;
  float left = 0;
  float right = 0;
};

// All that holds a fighter or a thing in the street inside, asked for once a
// frame by each of them: one call instead of one for every value.
struct StreetLimits {
  bool keepsFightersInside = false;
  bool specialBossScene = false;
  StreetBounds bounds;
  StreetBounds reach;
};

// How the camera frames the player: close for a grab, wide for a power-up,
// or the level's usual framing (the boss framing while a boss is on stage).
enum class CameraShot { Close, PowerUp, Usual };

class FighterScene : public Component {
 public:
  using Component::Component;

  // ---- feedback --------------------------------------------------------------
  virtual void PlaySFX(std::string_view sound) = 0;
  virtual void PlayMusic(std::string_view music) = 0;
  virtual void ShakeCamera(float amount) = 0;
  // A positive push moves the camera in, a negative one out.
  virtual void PushCamera(float amount) = 0;
  virtual void FrameCamera(CameraShot shot) = 0;
  // The hit-stop: game time nearly stands for a moment of real time.
  virtual void StopTime(float seconds) = 0;
  // The screen's power-up colouring, on or off.
  virtual void PowerUpColor(bool on) = 0;
  // A damage number rising over a fighter: an enemy's (or the player's) at
  // `at`, drifting toward `direction`.
  virtual void ShowFloatingDamage(vec3 at, float value, bool overEnemy, int direction) = 0;
  virtual void HapticPulse(bool strong) = 0;

  // ---- reports ---------------------------------------------------------------
  virtual void ReportDamageTaken(float damage) = 0;
  virtual void ReportDamageDealt(float damage) = 0;
  virtual void ReportWeaponPicked() = 0;
  virtual void PlayerDie() = 0;
  virtual void EnemyDie(EnemyControl& enemy) = 0;
  virtual void PickOrange(Orange& orange) = 0;
  virtual void BananaSpawned(Transform& banana) = 0;
  virtual void PickBanana(float percent, Transform& banana) = 0;

  // ---- the level's screen ------------------------------------------------------
  // The HUD's bars, counter and pops and the rage meter. A street without a
  // screen (a test, a tool) shows nothing.
  virtual void ShowPlayerHealth(float /*maximum*/, float /*current*/) {}
  virtual void ShowEnemyStatus(float /*maximum*/, float /*current*/, std::string_view /*name*/,
                               GameObject& /*enemy*/) {}
  // One more hit of the combo counter, on the side the enemy faces.
  virtual void CountComboHit(int /*direction*/) {}
  // A short pop such as "Knockdown!!", on the side the enemy faces.
  virtual void ShowInfo(std::string_view /*text*/, int /*direction*/) {}
  virtual void GainRage(float /*amount*/) {}
  // The ultimate is over (or could not start): the meter empties.
  virtual void ResetRage() {}
  virtual void ShowPowerUpInfo() {}
  // The rage meter's ultimate button, pressed (a disarmed one does nothing);
  // false when the scene has no meter.
  virtual bool PressUltimateButton() { return false; }

  // ---- lookups ---------------------------------------------------------------
  // The player's fighter once it exists; null before.
  virtual CharacterControl* PlayerFighter() = 0;
  virtual StreetBounds Bounds() const = 0;
  // The stretch of street the player can ever stand on in this level: the box
  // as far as the camera may scroll either way. What lies beyond can never be
  // reached. A scene without a scrolling camera reaches just its box.
  virtual StreetBounds Reach() const { return Bounds(); }
  // Fighters are held inside the bounds once the level has settled its box.
  virtual bool KeepsFightersInside() const = 0;
  virtual bool SpecialBossScene() const = 0;
  // The four above together.
  virtual StreetLimits Limits() const {
    return {KeepsFightersInside(), SpecialBossScene(), Bounds(), Reach()};
  }
  virtual bool BossInTheScene() const = 0;
  virtual bool LevelIsOver() const = 0;
  // The weapons made in the street, that fighters may look for and pick up.
  virtual StreetWeapons& streetWeapons() = 0;
  // The first live orange of the level's pool, taken out of it; null when the
  // pool is empty.
  virtual Orange* TakeOrange() = 0;
};

}  // namespace kf
