#pragma once
// One damage number over a hit fighter: it rises, drifts along the street and
// fades out in about a second, then removes its object (or, when it belongs to
// a FloatingDamagePool, switches it off for the next hit). Orange for a hit
// enemy, blue for the player.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class Fields;
class Text;

class FloatingDamage : public Component {
 public:
  using Component::Component;

  static constexpr float kRiseSpeed = 1;    // units per second upwards
  static constexpr float kTextHeight = 2;   // above the object
  static constexpr float kTextYaw = -90;    // degrees, to face the camera
  static constexpr float kMaxDrift = 0.5f;  // units per second along the street

  Handle<Text> textMesh;
  glm::vec4 color{1.0f};
  int dir = 1;
  glm::vec4 _orange{1.0f, 0.2f, 0.0f, 1.0f};
  glm::vec4 blue{0.0745f, 0.7254f, 0.99f, 1.0f};

  // `text` is the damage × 10; it shows rounded, halves to even.
  void StartBaseAnimation(float text, bool onEnemy, int direction);
  bool rising() const { return rising_; }
  // Set by a pool: the finished number waits switched off instead of going.
  bool _pooled = false;

  void ReadFields(const Fields& fields);
  void Update() override;

 private:
  void Finish();

  bool rising_ = false;
  float drift_ = 0;
  // The text's authored place, restored when a pooled number starts again.
  bool textPlaceKnown_ = false;
  vec3 textLocalPosition_{0.0f};
  quat textLocalRotation_{1, 0, 0, 0};
};

}  // namespace kf
