/*
 * Picks one name from _materials on Awake and assigns it to a skinned mesh found on the object or
 * below it.
 */
#include "arena/RandomMaterials.h"

#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {

void RandomMaterials::ReadFields(const Fields& fields) { fields.Read("_materials", _materials); }

void RandomMaterials::Awake() {
  // With no names the mesh keeps its material, and the draw below never gets an empty range.
  if (_materials.empty()) return;
  auto* mesh = GetComponentInChildren<SkinnedMeshRenderer>(true);
  if (!mesh) {
    Log::Error("[RandomMaterials] no skinned mesh on " + gameObject().name);
    return;
  }
  mesh->material = _materials[world().random().Range(0, static_cast<int>(_materials.size()))];
}

}  // namespace kf
