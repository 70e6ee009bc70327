#pragma once
// Cycles a text's colour through a gradient (captions that glow).
#include "platform/anim/Gradient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class Fields;
class Text;

class TextEffect : public Component {
 public:
  using Component::Component;

  Handle<Text> text;
  Gradient ColorTransition;
  float speed = 3.5f;

  void ReadFields(const Fields& fields);
  void Update() override;
};

}  // namespace kf
