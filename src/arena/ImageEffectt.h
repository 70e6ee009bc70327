#pragma once
// Cycles an image's colour through a gradient (the vignette, glowing icons).
#include "platform/anim/Gradient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class Fields;
class Image;

class ImageEffectt : public Component {
 public:
  using Component::Component;

  Handle<Image> image;
  Gradient ColorTransition;
  float speed = 3.5f;

  void ReadFields(const Fields& fields);
  void Update() override;
};

}  // namespace kf
