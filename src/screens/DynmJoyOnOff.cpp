/*
 * Keeps the stick-layout switch in step with its stored setting: Awake loads the layout index and
 * binds the click, and each click flips the index, saves it and refreshes the caption. The index
 * also picks the caption, so the order of the authored texts has to match the layouts.
 */
#include "screens/DynmJoyOnOff.h"

#include "audio/MakeNoise.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"

namespace kf {

void DynmJoyOnOff::ReadFields(const Fields& fields) {
  if (fields.Has("_text"))
    if (GameObject* caption = fields.ObjectAt("_text")) _text = caption->GetComponent<Text>();
  if (!_text) fields.Error("_text", "names no Text — the switch shows no caption");
  fields.Read("texts", texts);
  if (texts.size() != 2) fields.Error("texts", "needs a caption for each of the two layouts");
}

void DynmJoyOnOff::Awake() {
  // Any stored value but 1 becomes 0, so flipping with 1 - _ind stays within 0 and 1.
  _ind = DataFunctions::GetIntData(Config::PP_DynmJoy, 0) == 1 ? 1 : 0;
  ShowCaption();
  if (Button* button = GetComponent<Button>())
    button->AddListener(std::string(kHandler), [this] { OnClick(); });
}

void DynmJoyOnOff::OnClick() {
  _ind = 1 - _ind;
  DataFunctions::SaveData(Config::PP_DynmJoy, _ind);
  ShowCaption();
  if (MakeNoise* noise = world().FindObjectOfType<MakeNoise>()) noise->PlaySFX("CharSelect");
}

void DynmJoyOnOff::ShowCaption() {
  Text* caption = _text.Get();
  // With too few captions the old text stays.
  if (caption && _ind < static_cast<int>(texts.size())) caption->text = texts[_ind];
}

}  // namespace kf
