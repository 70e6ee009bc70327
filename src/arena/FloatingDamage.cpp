/*
 * Moves one number through its life: StartBaseAnimation sets text, colour and drift and raises
 * rising_, Update then moves and fades it each frame, and Finish ends it once the alpha is used
 * up. rising_ gates Update, so this code leaves the object still until it is started.
 */
#include "arena/FloatingDamage.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"

namespace kf {

void FloatingDamage::StartBaseAnimation(float text, bool onEnemy, int direction) {
  Text* label = textMesh.Get();
  if (!label) {
    Log::Error("[FloatingDamage] no text on " + gameObject().name + " — number dropped");
    Finish();
    return;
  }
  color = onEnemy ? _orange : blue;
  // Halves go to the even neighbour: 12.5 shows 12 and 13.5 shows 14.
  label->text = std::to_string(RoundHalfEvenToInt(text));
  label->color = color;
  dir = direction;
  Transform& textPlace = label->transform();
  // The place is read only on the first start; reading it again would add the height and yaw on
  // top of the earlier ones.
  if (!textPlaceKnown_) {
    textLocalPosition_ = textPlace.localPosition();
    textLocalRotation_ = textPlace.localRotation();
    textPlaceKnown_ = true;
  }
  textPlace.SetLocalPosition(textLocalPosition_);
  textPlace.SetLocalRotation(textLocalRotation_);
  textPlace.SetLocalPosition(textPlace.localPosition() + vec3(0.0f, kTextHeight, 0.0f));
  textPlace.SetLocalRotation(YawRotation(kTextYaw) * textPlace.localRotation());
  drift_ = world().random().Range(0.0f, kMaxDrift) * static_cast<float>(dir);
  rising_ = true;
}

void FloatingDamage::Update() {
  if (!rising_) return;
  Text* label = textMesh.Get();
  const float deltaTime = world().time().deltaTime;
  transform().SetPosition(transform().position() +
                          vec3(0.0f, kRiseSpeed * deltaTime, -drift_ * deltaTime));
  // From an alpha of 1 this reaches 0 after one game second.
  if (label) label->color.a -= deltaTime;
  if (!label || !(label->color.a > 0)) Finish();
}

void FloatingDamage::Finish() {
  rising_ = false;
  if (_pooled)
    gameObject().SetActive(false);
  else
    world().Destroy(gameObject());
}

void FloatingDamage::ReadFields(const Fields& fields) {
  GameObject* holder = fields.Has("textMesh") ? fields.ObjectAt("textMesh") : &gameObject();
  if (holder) textMesh = holder->GetComponent<Text>();
  fields.Read("dir", dir);
  fields.Read("_orange", _orange);
  fields.Read("blue", blue);
}

}  // namespace kf
