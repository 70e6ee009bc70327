// ImageEffectt and TextEffect: the same cycle on two kinds of widget.
#include "arena/ColorCycle.h"

#include "arena/ImageEffectt.h"
#include "arena/TextEffect.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"

namespace kf {
namespace {

// The widget on the named object of the template, else on the component's own object.
template <typename Widget>
Widget* FindWidget(const Fields& fields, std::string_view key, GameObject& own) {
  if (fields.Has(key))
    if (GameObject* object = fields.ObjectAt(key)) return object->GetComponent<Widget>();
  return own.GetComponent<Widget>();
}

template <typename Widget, typename Effect>
void Cycle(Effect& effect, Widget* widget) {
  // A missing or hidden widget is skipped until it is back.
  if (!widget || !widget->isActiveAndEnabled()) return;
  const float x = static_cast<float>(effect.world().time().time) * effect.speed;
  widget->color = effect.ColorTransition.Evaluate(PingPong(x));
}

}  // namespace

void ImageEffectt::ReadFields(const Fields& fields) {
  image = FindWidget<Image>(fields, "image", gameObject());
  ReadGradient(fields, "ColorTransition", ColorTransition);
  fields.Read("speed", speed);
}

void ImageEffectt::Update() { Cycle(*this, image.Get()); }

void TextEffect::ReadFields(const Fields& fields) {
  text = FindWidget<Text>(fields, "text", gameObject());
  ReadGradient(fields, "ColorTransition", ColorTransition);
  fields.Read("speed", speed);
}

void TextEffect::Update() { Cycle(*this, text.Get()); }

}  // namespace kf
