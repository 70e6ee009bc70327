/*
 * Builds one audio source object and returns its source, falling back step by step: the parent is
 * the main camera or else the owner, the object a copy of the template or else a bare one.
 */
#include "audio/AudioSourceCopies.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Camera.h"

namespace kf {

AudioSource& CreateSourceCopy(Component& owner, std::string_view ownerName,
                              std::string_view sourceTemplate) {
  World& world = owner.world();
  const std::string who = "[" + std::string(ownerName) + "] ";
  Transform* parent = &owner.transform();
  if (Camera* camera = Camera::Main(world))
    parent = &camera->transform();
  else
    Log::Error(who + "no main camera — audio sources kept on " + owner.gameObject().name);

  GameObject* copy = sourceTemplate.empty() ? nullptr : Instantiate(world, sourceTemplate, parent);
  // A copy without a source is destroyed and forgotten, so that the branch below replaces it with
  // a plain source.
  if (copy && !copy->GetComponent<AudioSource>()) {
    Log::Error(who + std::string(sourceTemplate) + " has no audio source");
    world.Destroy(*copy);
    copy = nullptr;
  }
  if (!copy) {
    if (sourceTemplate.empty()) Log::Error(who + "no audio source template — using a plain source");
    copy = &world.CreateObject("Audio", parent);
    copy->AddComponent<AudioSource>();
  }
  // Puts the object at its parent's origin, whatever position the template gave it.
  copy->transform().SetLocalPosition(vec3(0.0f));
  return *copy->GetComponent<AudioSource>();
}

}  // namespace kf
