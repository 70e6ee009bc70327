/*
 * Builds a table from template type names to the code that adds a component to an object and fills
 * it from its fields. RegisterArenaComponents is the one entry point, and a template can use these
 * names only after it has run. Arena components go through RegisterComponent, while the two engine
 * types, which have their readers here, go through AddEngineType.
 */
#include "arena/ArenaComponents.h"

#include "arena/CamFollow.h"
#include "arena/CamShake.h"
#include "arena/CamSlowMotionDelay.h"
#include "arena/ColorEffectScript.h"
#include "arena/DeactivateMe.h"
#include "arena/Flicker.h"
#include "arena/FloatingDamage.h"
#include "arena/ImageEffectt.h"
#include "arena/PowerUpScript.h"
#include "arena/RandomMaterials.h"
#include "arena/TextEffect.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Camera.h"

namespace kf {
namespace {

// The camera is the engine's; its fields are read here, where the rig is set up.
void ReadCamera(Camera& camera, const Fields& fields) {
  fields.Read("fieldOfView", camera.fieldOfView);
  fields.Read("nearClipPlane", camera.nearClipPlane);
  fields.Read("farClipPlane", camera.farClipPlane);
  int width = camera.pixelWidth, height = camera.pixelHeight;
  // The single | makes both reads happen; with || a template giving both sizes would lose its
  // height. A size left out keeps the camera's present value.
  const bool sized = fields.Read("pixelWidth", width) | fields.Read("pixelHeight", height);
  if (sized) camera.SetScreenSize(width, height);
  // Read after SetScreenSize, so an authored aspect has the last word.
  fields.Read("aspect", camera.aspect);
}

void ReadSkinnedMesh(SkinnedMeshRenderer& mesh, const Fields& fields) {
  fields.Read("material", mesh.material);
}

template <typename T>
void AddEngineType(const char* typeName, void (*read)(T&, const Fields&)) {
  ComponentRegistry::Add(
      typeName, [](GameObject& object) -> Component& { return object.AddComponent<T>(); },
      [read](Component& component, const Fields& fields) {
        // The cast holds only while the registry hands this reader a component made by the factory
        // above, so both must stay under one name.
        read(static_cast<T&>(component), fields);
      });
}

}  // namespace

void RegisterArenaComponents() {
  AddEngineType<Camera>("Camera", ReadCamera);
  AddEngineType<SkinnedMeshRenderer>("SkinnedMeshRenderer", ReadSkinnedMesh);
  RegisterComponent<CamFollow>("CamFollow");
  RegisterComponent<CamShake>("CamShake");
  RegisterComponent<CamSlowMotionDelay>("CamSlowMotionDelay");
  RegisterComponent<ColorEffectScript>("ColorEffectScript");
  RegisterComponent<ImageEffectt>("ImageEffectt");
  RegisterComponent<TextEffect>("TextEffect");
  RegisterComponent<FloatingDamage>("FloatingDamage");
  RegisterComponent<Flicker>("Flicker");
  RegisterComponent<RandomMaterials>("RandomMaterials");
  RegisterComponent<DeactivateMe>("DeactivateMe");
  RegisterComponent<PowerUpScript>("PowerUpScript");
}

}  // namespace kf
