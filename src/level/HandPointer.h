#pragma once
// The go-on hand between waves: once switched on it pulses after a delay, each
// pulse fading along its curve with the sound "HandPointer", until it is
// switched off; a pulse that has begun finishes.
#include "platform/anim/Curve.h"
#include "platform/scene/Component.h"

namespace kf {

class Fields;
class GamePlayManager;
class Image;

class HandPointer : public Component {
 public:
  using Component::Component;

  float speed = 0.8f;          // pulse phase per second
  float delayBeforeStart = 2;  // game seconds from switching on to the first pulse
  AnimationCurve alphaCurve;   // opacity over a pulse (0 at its start, 1 at its end)
  bool HandActive = false;
  float t = 0;           // what is left of the running pulse, 1 to 0
  double startTime = 0;  // game time before which no pulse shows
  Handle<GamePlayManager> _gamePlayManager;

  void SetHandActive(bool active);

  void Update() override;
  void ReadFields(const Fields& fields);

 private:
  Image* HandImage() const;
};

// Makes "HandPointer" nameable in templates.
void RegisterHandPointer();

}  // namespace kf
