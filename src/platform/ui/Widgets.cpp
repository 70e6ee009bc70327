#include "platform/ui/Widgets.h"

namespace kf {

void Button::AddListener(std::string handler, Action action) {
  listeners_.push_back({std::move(handler), std::move(action)});
}

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled() || !GroupsAllowInteraction(gameObject())) return false;
  // A handler may change the listeners (close the screen): call from a copy.
  const std::vector<ClickListener> listeners = listeners_;
  for (const ClickListener& listener : listeners)
    if (listener.action) listener.action();
  return true;
}

Canvas* RootCanvas(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
  return root;
}

bool GroupsAllowInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
    if (group && group->isActiveAndEnabled() && !group->interactable) return false;
  }
  return true;
}

}  // namespace kf
