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

enum class TextAlignment { UpperLeft, MiddleCenter };

// Text with rich-text tags (<color=#RRGGBB>…</color>, <size=N>…</size>). The
// tags stay in the text as they were written; the widget's own colour and size
// apply where no tag says otherwise.
class Text : public Component {
 public:
  using Component::Component;
  std::string text;
  vec4 color{1.0f};
  int fontSize = 32;
  std::string font;  // a font resource; empty is the front end's built-in font
  TextAlignment alignment = TextAlignment::UpperLeft;
  // Text may run past its rectangle instead of wrapping and being cut.
  bool overflow = false;
  // Whether a touch on the text counts as a touch on it (and not on what lies beneath).
  bool raycastTarget = true;
};

// The advanced text kind (sharper at every size, with its own mark-up): to the
// game a text like any other, but screens may treat the two kinds apart.
class AdvancedText : public Text {
 public:
  using Text::Text;
};

class Image : public Component {
 public:
  using Component::Component;
  std::string sprite;
  vec4 color{1.0f};
  float fillAmount = 1.0f;  // 0..1 of a filled image (bars, timers)
  // The sprite keeps its width to height inside the rectangle instead of stretching.
  bool preserveAspect = false;
};

// A dark edge around a text, so it reads over any picture behind it.
class Outline : public Component {
 public:
  using Component::Component;
  vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  vec2 effectDistance{1.0f, -1.0f};  // canvas pixels right and up
};

class Camera;

// The root of a screen: widgets below it are drawn on it. Without a camera it
// is drawn straight over the screen; with one, through that camera.
class Canvas : public Component {
 public:
  using Component::Component;
  Handle<Camera> worldCamera;
};

// The top-most canvas at or above the object; null when there is none.
Canvas* RootCanvas(const GameObject& object);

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
  // The handler the screen's author wired the button to ("PauseMenu",
  // "RestartLevel"); the screen that owns the handler binds it by this name.
  std::string onClick;

  void AddListener(std::string handler, Action action);
  void RemoveAllListeners() { listeners_.clear(); }
  // Removes the listeners bound under that handler's name.
  void RemoveListeners(std::string_view handler);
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
