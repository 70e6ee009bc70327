#pragma once
// How a fighter looks when it is drawn as a figure: the colours of its skin,
// shirt, trousers and hair, authored on its template so that every fighter of
// the roster can be told apart at a glance. Data only; the front end reads it.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace kf {

class Fields;

class FighterColours : public Component {
 public:
  using Component::Component;

  glm::vec4 skin{0.9f, 0.72f, 0.58f, 1};
  glm::vec4 shirt{0.2f, 0.4f, 0.8f, 1};
  glm::vec4 trousers{0.2f, 0.2f, 0.25f, 1};
  glm::vec4 hair{0.2f, 0.12f, 0.05f, 1};

  void ReadFields(const Fields& fields);
};

}  // namespace kf
