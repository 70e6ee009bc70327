/*
 * Opens and closes the exit dialog and stops game time while it is open. Update turns the back key
 * into Toggle, and the dialog's stay button calls the same method, so both ways of closing restore
 * the time scale alike. Whether the dialog is open is read from its object's active state, with no
 * separate flag to keep in step.
 */
#include "screens/ExitGameScr.h"

#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "screens/GamePlayMenu.h"

namespace kf {

void ExitGameScr::ReadFields(const Fields& fields) {
  if (fields.Has("_menu")) _menu = fields.ObjectAt("_menu");
  if (!_menu) fields.Error("_menu", "names no dialog — the back key opens nothing");
}

// The dialog's own buttons are wired by name: exit, and stay.
void ExitGameScr::Awake() {
  if (GameObject* dialog = _menu.Get()) {
    std::vector<Button*> buttons;
    dialog->GetComponentsInChildren(buttons, true);
    for (Button* button : buttons) {
      if (button->onClick == kExitHandler)
        button->AddListener(button->onClick, [this] { ExitGame(); });
      if (button->onClick == kStayHandler)
        button->AddListener(button->onClick, [this] { Toggle(); });
    }
    // Hidden after wiring, even if authored visible, so the first Toggle opens it.
    dialog->SetActive(false);
  }
}

void ExitGameScr::Update() {
  // Retried each frame until an Input exists, and again if the handle empties.
  if (!input_) input_ = world().FindObjectOfType<Input>();
  if (Input* input = input_.Get(); input && input->GetKeyDown(KeyCode::Escape)) Toggle();
}

bool ExitGameScr::isOpen() const {
  const GameObject* dialog = _menu.Get();
  return dialog && dialog->activeSelf();
}

void ExitGameScr::Toggle() {
  GameObject* dialog = _menu.Get();
  // Without a dialog the time scale is left alone; otherwise the game would stop with nothing on
  // screen to resume it.
  if (!dialog) return;
  Time& time = world().time();
  if (!dialog->activeSelf()) {
    currentTimeScale = time.timeScale;
    dialog->SetActive(true);
    time.timeScale = 0;
    return;
  }
  dialog->SetActive(false);
  time.timeScale = ScaleToRestore();
}

float ExitGameScr::ScaleToRestore() const {
  const GamePlayMenu* menu = world().FindObjectOfType<GamePlayMenu>();
  return menu ? menu->TimeScaleToHold() : 1.0f;
}

void ExitGameScr::ExitGame() {
  Log::Info("[ExitGameScr] the player leaves the game");
  if (Application* app = Application::Current()) app->Quit();
}

}  // namespace kf
