#pragma once
// The sliding switches for music and effects: a knob that slides along its
// track when clicked and stores the new state once it arrives. The slide runs
// on real time, so a switch in the pause menu (time scale 0) still moves.
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class Fields;
class RectTransform;

class SlidingSwitch : public Component {
 public:
  using Component::Component;

  bool isOn = true;
  Handle<RectTransform> toggle;           // the track
  Handle<RectTransform> handleTransform;  // the knob
  float handleSize = 0;
  float onPosX = 0;
  float offPosX = 0;
  float handleOffset = 0;
  float speed = 4;  // switch lengths per second
  bool switching = false;

  // The click handler: starts the slide.
  void Switching() { switching = true; }

  void ReadFields(const Fields& fields);
  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  virtual std::string_view SwitchKey() const = 0;
  virtual std::string_view ClassName() const = 0;
  // The slide's progress, one value for all switches of a class.
  virtual float& SharedProgress() const = 0;
  virtual void Apply() = 0;

 private:
  void PlaceKnob(float x);
};

class MusicController : public SlidingSwitch {
 public:
  using SlidingSwitch::SlidingSwitch;
  static float t;

 protected:
  std::string_view SwitchKey() const override;
  std::string_view ClassName() const override { return "MusicController"; }
  float& SharedProgress() const override { return t; }
  void Apply() override;
};

class SoundController : public SlidingSwitch {
 public:
  using SlidingSwitch::SlidingSwitch;
  static float t;

 protected:
  std::string_view SwitchKey() const override;
  std::string_view ClassName() const override { return "SoundController"; }
  float& SharedProgress() const override { return t; }
  void Apply() override;
};

}  // namespace kf
