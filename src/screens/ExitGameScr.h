#pragma once
// The exit dialog of the device's back key: each press toggles it. Open, it
// stops the game (time scale 0); closed again, the game goes on at the scale
// that should hold by then — 0 under an open pause menu, else the scale of a
// slow effect still running, else 1 — never a scale saved from a slow motion
// or hit-stop that has ended meanwhile. Its exit button quits the game, its
// stay button closes it as the back key does.
#include "platform/scene/Component.h"

namespace kf {

class Fields;
class Input;

class ExitGameScr : public Component {
 public:
  using Component::Component;

  Handle<GameObject> _menu;  // the dialog
  // The time scale when the dialog opened, for the log; closing restores what
  // should hold now instead.
  float currentTimeScale = 1;

  void ExitGame();
  void Toggle();
  bool isOpen() const;

  // `_menu` is a path from the component's object ("." for the object itself).
  void ReadFields(const Fields& fields);
  void Awake() override;
  void Update() override;

  static constexpr std::string_view kExitHandler = "ExitGame";
  static constexpr std::string_view kStayHandler = "CloseExitDialog";

 private:
  // The in-level menu knows the scale that should hold; outside a level
  // (no pause, no slow effects) it is 1.
  float ScaleToRestore() const;

  Handle<Input> input_;  // looked up once, not every frame
};

}  // namespace kf
