/*
 * Binds each engine component's name to two functions, one that adds the component to an object
 * and one that reads its authored fields. RegisterEngineComponents passes the pairs through Add,
 * which hides the concrete type behind the registry's common signature. The readers hand members
 * straight to Fields::Read, or read into a local first where a setter or a check stands in
 * between. A negative box side, an unknown key or a stick range of 0 or less is reported through
 * Fields::Error and not kept.
 */
#include "platform/app/EngineComponents.h"

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/Animator.h"
#include "platform/core/NumberText.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Widgets.h"

namespace kf {
namespace {

template <typename T>
void Add(const char* typeName, void (*read)(T&, const Fields&)) {
  ComponentRegistry::Add(
      typeName, [](GameObject& object) -> Component& { return object.AddComponent<T>(); },
      [read](Component& component, const Fields& fields) {
        // The cast is unchecked. It holds because the factory above makes a T under the same name,
        // so a reader must only ever be given components from its own registration.
        read(static_cast<T&>(component), fields);
      });
}

void ReadAnimator(Animator& animator, const Fields& fields) {
  std::string controller;
  if (fields.Read("controller", controller))
    animator.SetController(AnimationAssets::LoadController(controller));
  fields.Read("speed", animator.speed);
}

void ReadBody(Rigidbody& body, const Fields& fields) {
  // Mass and the kinematic flag go through setters, so each is read into a local and applied only
  // when the read succeeds.
  float mass = body.mass();
  if (fields.Read("mass", mass)) body.SetMass(mass);
  fields.Read("drag", body.drag);
  fields.Read("angularDrag", body.angularDrag);
  fields.Read("useGravity", body.useGravity);
  fields.Read("freezeRotation", body.freezeRotation);
  bool kinematic = body.isKinematic();
  if (fields.Read("isKinematic", kinematic)) body.SetKinematic(kinematic);
}

void ReadBox(BoxCollider& box, const Fields& fields) {
  vec3 value = box.center();
  if (fields.Read("center", value)) box.SetCenter(value);
  // One local serves both fields, so it takes the current size before "size" is read; otherwise it
  // would still carry the center.
  value = box.size();
  // Sides of exactly 0 pass. A size of [1, -2, 1] is reported and the box keeps the size it had.
  if (!fields.Read("size", value)) return;
  // A box with a side below 0 is inside out: the physics would find nothing touching it.
  if (value.x >= 0 && value.y >= 0 && value.z >= 0)
    box.SetSize(value);
  else
    fields.Error("size", "is [" + ShortestText(value.x) + ", " + ShortestText(value.y) + ", " +
                             ShortestText(value.z) + "], but no side of a box may be below 0");
}

void ReadRect(RectTransform& rect, const Fields& fields) {
  fields.Read("anchorMin", rect.anchorMin);
  fields.Read("anchorMax", rect.anchorMax);
  fields.Read("pivot", rect.pivot);
  fields.Read("anchoredPosition", rect.anchoredPosition);
  fields.Read("sizeDelta", rect.sizeDelta);
}

void ReadText(Text& text, const Fields& fields) {
  fields.Read("text", text.text);
  fields.Read("color", text.color);
  fields.Read("fontSize", text.fontSize);
  fields.Read("font", text.font);
  bool centred = false;
  // True gives MiddleCenter and false UpperLeft; without the field, the alignment the component
  // already has stays.
  if (fields.Read("centred", centred))
    text.alignment = centred ? TextAlignment::MiddleCenter : TextAlignment::UpperLeft;
  fields.Read("overflow", text.overflow);
  fields.Read("raycastTarget", text.raycastTarget);
}

// Add wants a reader of exactly AdvancedText&, and a pointer to ReadText does not convert to that,
// hence this wrapper.
void ReadAdvancedText(AdvancedText& text, const Fields& fields) { ReadText(text, fields); }

// Nothing is authored on a canvas, but Add still needs a reader to call.
void ReadCanvas(Canvas&, const Fields&) {}

void ReadImage(Image& image, const Fields& fields) {
  fields.Read("sprite", image.sprite);
  fields.Read("color", image.color);
  fields.Read("fillAmount", image.fillAmount);
  fields.Read("preserveAspect", image.preserveAspect);
}

void ReadOutline(Outline& outline, const Fields& fields) {
  fields.Read("effectColor", outline.effectColor);
  fields.Read("effectDistance", outline.effectDistance);
}

void ReadGroup(CanvasGroup& group, const Fields& fields) {
  fields.Read("alpha", group.alpha);
  fields.Read("interactable", group.interactable);
  fields.Read("blocksRaycasts", group.blocksRaycasts);
}

void ReadButton(Button& button, const Fields& fields) {
  fields.Read("interactable", button.interactable);
  fields.Read("onClick", button.onClick);
}

// A key the controls do not have would make a button that does nothing.
void ReadTouchButton(TouchButton& button, const Fields& fields) {
  // The code is read into a local and checked before it is stored, so a rejected number leaves the
  // button's earlier key in place.
  int code = static_cast<int>(button.key);
  if (!fields.Read("key", code)) return;
  if (KeyIndex(static_cast<KeyCode>(code)) < 0)
    fields.Error("key", std::to_string(code) + " is no key of the controls");
  else
    button.key = static_cast<KeyCode>(code);
}

void ReadTouchStick(TouchStick& stick, const Fields& fields) {
  fields.Read("range", stick.range);
  fields.Read("deadZone", stick.deadZone);
  fields.Read("floating", stick.floating);
  fields.Read("touchArea", stick.touchArea);
  fields.Read("knob", stick.knob);
  // Checked after the read, whether or not "range" was authored. A range of -5, for example, is
  // reported and becomes 100.
  if (stick.range <= 0) {
    fields.Error("range", "must be above 0");
    stick.range = 100;
  }
}

}  // namespace

// The strings are the names templates use, so renaming one breaks the templates that mention it.
void RegisterEngineComponents() {
  Add<Animator>("Animator", ReadAnimator);
  Add<Rigidbody>("Rigidbody", ReadBody);
  Add<BoxCollider>("BoxCollider", ReadBox);
  Add<RectTransform>("RectTransform", ReadRect);
  Add<Text>("Text", ReadText);
  Add<AdvancedText>("AdvancedText", ReadAdvancedText);
  Add<Canvas>("Canvas", ReadCanvas);
  Add<Image>("Image", ReadImage);
  Add<Outline>("Outline", ReadOutline);
  Add<CanvasGroup>("CanvasGroup", ReadGroup);
  Add<Button>("Button", ReadButton);
  Add<TouchButton>("TouchButton", ReadTouchButton);
  Add<TouchStick>("TouchStick", ReadTouchStick);
}

}  // namespace kf
