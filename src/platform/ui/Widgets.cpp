#include "platform/ui/Widgets.h"

namespace kf {

void Button::AddListener(std::string handler, Action action) {
  listeners_.push_back({std::move(handler), std::move(action)});
}

void Button::RemoveListeners(std::string_view handler) {
  std::erase_if(listeners_, [handler](const ClickListener& l) { return l.handler == handler; });
}

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled() || !GroupsAllowInteraction(gameObject())) return false;
  // A handler may change the listeners (close the screen): each is called from
  // a copy of its own, and listeners removed meanwhile are not called.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    const Action action = listeners_[i].action;
    if (action) action();
  }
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
