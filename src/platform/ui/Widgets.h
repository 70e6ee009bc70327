#pragma once
// Screen widgets: plain data components that the game writes and a front end
// draws. A widget's object carries a RectTransform for its place on screen.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace kf {

using glm::vec4;

// Place on screen: anchors (0..1 of the parent rectangle), position of the
// pivot from the anchors, size in canvas pixels.
class RectTransform : public Component {
 public:
  using Component::Component;
  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 anchoredPosition{0.0f};
  vec2 sizeDelta{100.0f, 100.0f};
};

// Text with rich-text tags (<color=#RRGGBB>…</color>, <size=N>…</size>).
class Text : public Component {
 public:
  using Component::Component;
  std::string text;
  vec4 color{1.0f};
  int fontSize = 32;
};

class Image : public Component {
 public:
  using Component::Component;
  std::string sprite;
  vec4 color{1.0f};
  float fillAmount = 1.0f;  // 0..1 of a filled image (bars, timers)
};

// Opacity and interactivity of a whole subtree.
class CanvasGroup : public Component {
 public:
  using Component::Component;
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// A click listener carries its handler's name, so that screens can be checked
// and logged ("Buy", "Close") as well as called.
struct ClickListener {
  std::string handler;
  Action action;
};

class Button : public Component {
 public:
  using Component::Component;
  bool interactable = true;

  void AddListener(std::string handler, Action action);
  void RemoveAllListeners() { listeners_.clear(); }
  const std::vector<ClickListener>& listeners() const { return listeners_; }
  // A press by the player: only an interactable, live button in an
  // interactable group answers.
  bool Click();

 private:
  std::vector<ClickListener> listeners_;
};

// True unless a CanvasGroup on the object or above it is not interactable.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace kf
