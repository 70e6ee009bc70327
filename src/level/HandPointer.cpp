/*
 * Fades an image in pulses and plays a sound as each begins. SetHandActive only sets the switch
 * and the start time; Update does the rest, counting t from 1 down to 0 and starting it again
 * while the switch is on.
 */
#include "level/HandPointer.h"

#include "audio/MakeNoise.h"
#include "level/GamePlayManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"

namespace kf {

void HandPointer::SetHandActive(bool active) {
  HandActive = active;
  // Switching off leaves the start time alone, so a running pulse is not held up.
  if (active) startTime = world().time().time + delayBeforeStart;
}

void HandPointer::Update() {
  Image* image = HandImage();
  const Time& time = world().time();
  const bool started = time.time > startTime;
  if (t > 0 && started) {
    // At speed 0.8 a pulse lasts 1.25 seconds. The last step may take t a little below 0, which
    // the test for a new pulse allows for.
    t -= speed * time.deltaTime;
    if (image) {
      image->SetEnabled(true);
      image->color.a = alphaCurve.Evaluate(1 - t);
    }
  } else if (image) {
    image->SetEnabled(false);
  }
  // Comes after the countdown, so a new pulse starts in the same frame in which the old one runs
  // out.
  if (HandActive && t <= 0 && started) {
    t = 1;
    if (GamePlayManager* level = _gamePlayManager.Get())
      if (MakeNoise* noise = level->_makeNoise.Get()) noise->PlaySFX("HandPointer");
  }
}

Image* HandPointer::HandImage() const { return GetComponent<Image>(); }

void HandPointer::ReadFields(const Fields& fields) {
  fields.Read("speed", speed);
  fields.Read("delayBeforeStart", delayBeforeStart);
  ReadCurve(fields, "alphaCurve", alphaCurve);
}

void RegisterHandPointer() { RegisterComponent<HandPointer>("HandPointer"); }

}  // namespace kf
