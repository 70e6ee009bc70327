#pragma once
// The full-screen fade around scene changes: fading in shows the screen from
// black and hides the fader at the end; fading out darkens the screen and
// leaves the fader shown (the next scene brings its own). The fade waits its
// start delay, then moves linearly with game time.
#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;

class UIFader : public Component {
 public:
  using Component::Component;

  enum class FADE { FadeIn = 0, FadeOut = 1 };

  Handle<Image> img;  // whose opacity is animated

  // Nothing without an image (logged once, when the fader was read).
  void Fade(FADE direction, float fadeDuration, float StartDelay);
  bool fading() const { return running_ != 0; }

  // `img` is a path from the fader's root; "." (the default) is the root itself.
  void ReadFields(const Fields& fields);

 private:
  Sequence Animate(float from, float to, float duration, float delay, bool hideAtEnd);
  void SetOpacity(float opacity);

  SequenceId running_ = 0;
};

}  // namespace kf
