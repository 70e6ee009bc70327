/*
 * Hands out damage numbers by reusing switched-off ones. Take searches numbers_ for an inactive
 * object and falls back to MakeNumber, which instantiates the template, marks the number as pooled
 * and records its handle. The object's active flag is what tells Take that a number is in use.
 */
#include "arena/FloatingDamagePool.h"

#include "arena/FloatingDamage.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace kf {

FloatingDamage* FloatingDamagePool::Take(vec3 position) {
  for (const Handle<FloatingDamage>& handle : numbers_) {
    FloatingDamage* number = handle.Get();
    if (!number || number->gameObject().activeSelf()) continue;
    number->transform().SetPosition(position);
    number->gameObject().SetActive(true);
    return number;
  }
  return MakeNumber(position);
}

void FloatingDamagePool::Fill(int count) {
  numbers_.reserve(static_cast<std::size_t>(count));
  while (size() < count) {
    FloatingDamage* number = MakeNumber(transform().position());
    // Without this return a failing template would keep size() below count and the loop would
    // never end.
    if (!number) return;  // the template cannot make one; said already
    // Switched off, it counts as free for Take.
    number->gameObject().SetActive(false);
  }
}

FloatingDamage* FloatingDamagePool::MakeNumber(vec3 position) {
  const Template* source = Resources::Load(templatePath);
  if (!source) return nullptr;  // the loader has said why
  GameObject* object = Instantiate(world(), *source, position, quat(1, 0, 0, 0));
  FloatingDamage* number = object ? object->GetComponent<FloatingDamage>() : nullptr;
  if (!number) {
    Log::Error("[FloatingDamagePool] the template \"" + templatePath + "\" has no FloatingDamage");
    // Removed here, or the useless object would stay in the scene.
    if (object) world().Destroy(*object);
    return nullptr;
  }
  number->_pooled = true;
  // Handles are dropped for numbers destroyed meanwhile (a scene change).
  std::erase_if(numbers_, [](const Handle<FloatingDamage>& handle) { return !handle; });
  numbers_.push_back(number);
  return number;
}

}  // namespace kf
