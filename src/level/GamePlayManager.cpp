/*
 * Copies a scene manager's authored values, the playable box, the clamp flag and two template
 * paths, into the members of the same names.
 */
#include "level/GamePlayManager.h"

#include "platform/scene/Fields.h"

namespace kf {

void GamePlayManager::ReadFields(const Fields& fields) {
  fields.Read("_up", _up);
  fields.Read("_down", _down);
  fields.Read("_left", _left);
  fields.Read("_right", _right);
  fields.Read("_clampCharacterPositions", _clampCharacterPositions);
  fields.Read("floatDamageTemplate", floatDamageTemplate);
  fields.Read("_playerTemplate", _playerTemplate);
}

}  // namespace kf
