#pragma once
// The level manager: the hub of a level that fighters, weapons, props and
// screens find at creation and call. For now it holds what fighters read —
// the playable box, the weapon lists, the boss and game-over flags — and the
// references to the scene's layout, sound player, camera, HUD, rage meter,
// music player and colour effect. Those pieces join the scene with their own
// features; until a reference is filled, a call through it is skipped.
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

  // Whether the level's layout is a special boss arena; no layout is in the
  // scene yet, so never.
  bool SpecialBossScene() const { return false; }

  // The authored box and flags of a scene's manager.
  void ReadFields(const Fields& fields);
};

}  // namespace kf
