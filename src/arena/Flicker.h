#pragma once
// Blink and vanish: after a delay its graphics blink faster and faster, then
// the object that carries it is switched off (dropped weapons, prop pieces,
// dead enemies).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class Fields;

class Flicker : public Component {
 public:
  using Component::Component;

  float flickerSpeedStart = 15;  // radians per second of the blink at its start
  float flickerSpeedEnd = 35;    // ... and at its end
  float Duration = 1.5f;         // game seconds of blinking
  std::vector<Handle<GameObject>> GFX;

  // Waits `delay` game seconds, blinks for `Duration`, then switches the object
  // off. A new call starts over.
  void StartFlicker(float delay);
  void SetGFX(std::vector<Handle<GameObject>> graphics) { GFX = std::move(graphics); }

  void ReadFields(const Fields& fields);

 private:
  Sequence Blinking(float delay);
  void ShowGraphics(bool shown);

  SequenceId running_ = 0;
};

}  // namespace kf
