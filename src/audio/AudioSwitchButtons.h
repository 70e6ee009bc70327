#pragma once
// The sprite buttons that turn music and effects on and off. Each shows the
// sprite of its state (index 0 off, 1 on) and stores the new state when clicked.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class Fields;
class Image;

class SwitchButton : public Component {
 public:
  using Component::Component;

  Handle<Image> _image;
  std::vector<std::string> _sprites;  // [off, on]
  int _ind = 1;

  static constexpr std::string_view kClickHandler = "OnClickEvent";
  void OnClickEvent();

  void ReadFields(const Fields& fields);
  void Awake() override;

 protected:
  virtual std::string_view SwitchKey() const = 0;
  virtual std::string_view ClassName() const = 0;
  // The players take the new state.
  virtual void Apply() = 0;

 private:
  void ShowState();
};

class MusicOnOff : public SwitchButton {
 public:
  using SwitchButton::SwitchButton;

 protected:
  std::string_view SwitchKey() const override;
  std::string_view ClassName() const override { return "MusicOnOff"; }
  void Apply() override;
};

class SoundOnOff : public SwitchButton {
 public:
  using SwitchButton::SwitchButton;

 protected:
  std::string_view SwitchKey() const override;
  std::string_view ClassName() const override { return "SoundOnOff"; }
  void Apply() override;
};

// What the two kinds of switch do once the stored state has changed, shared
// by the buttons and the sliding switches.
void ApplyMusicSwitch(const World& world, std::string_view caller);
void ApplySoundSwitch(const World& world, std::string_view caller);

}  // namespace kf
