#pragma once
// The level manager: the hub of a level that fighters, weapons, props and
// screens find at creation and call. For now it holds what fighters read —
// the playable box, the weapon lists, the boss and game-over flags, the
// floating-number template — and the references to the scene's layout, sound
// player, camera, HUD, rage meter, music player and colour effect, which the
// scene fills; until a reference is filled, a call through it is skipped.
// The reports fighters make (damage, deaths) are recorded here; the level's
// rules on them come with the level's outcome.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class Fields;
class Weapons;
class LevelDesignScript;
class MakeNoise;
class GiveMeTheMusic;
class CamFollow;
class CamShake;
class CamSlowMotionDelay;
class HUDScript;
class PowerUpScript;
class ColorEffectScript;
class CharacterControl;
class Orange;
class EnemyControl;

class GamePlayManager : public Component {
 public:
  using Component::Component;

  // Playable box: depth limits on x, scrolling limits on z.
  float _up = 0;
  float _down = 0;
  float _left = 0;
  float _right = 0;
  // Fighters stay inside the playable box once this is set.
  bool _clampCharacterPositions = false;

  // Weapon lists, maintained by the weapons themselves.
  std::vector<Handle<Weapons>> _allWeapons;
  std::vector<Handle<Weapons>> _availableWeapons;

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

  void PickOrange(Orange& orange);
  void BananaSpawned(Transform& banana);
  void PickBanana(float percent, Transform& banana);
  void ReportWeaponPicked();
  // The first live orange of the pool, taken out of it; null when the pool is empty.
  Orange* TakeOrange();
  // The player's fighter, looked up once it exists; null before.
  CharacterControl* PlayerFighter();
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
  Handle<ColorEffectScript> _colorEffectScript;

  // Template of the floating damage number a hit fighter shows (a resource path).
  std::string floatDamageTemplate = "FloatingDamage";

  // Damage the player received and damage enemies received, this attempt.
  float _tkDmgTaken = 0;
  float _tkDmgDealt = 0;
  // What the fighters' deaths reported so far.
  int playerDeaths = 0;
  std::vector<Handle<EnemyControl>> defeatedEnemies;

  void ReportDamageTaken(float damage) { _tkDmgTaken += damage; }
  void ReportDamageDealt(float damage) { _tkDmgDealt += damage; }
  void PlayerDie() { ++playerDeaths; }
  void EnemyDie(EnemyControl& enemy);

  // Whether the level's layout is a special boss arena; no layout is in the
  // scene yet, so never.
  bool SpecialBossScene() const { return false; }

  // The authored box and flags of a scene's manager.
  void ReadFields(const Fields& fields);

 private:
  Handle<CharacterControl> playerFighter_;  // PlayerFighter()'s cache
};

}  // namespace kf
