#pragma once
// How a HUD pop ("3 HIT!", "Knockdown!!") looks at a moment of its animator:
// it grows in past its size and settles while the animator plays "Pop", holds
// a moment once it is back at "Rest", then fades away. The game only sets the
// text and pulls the trigger; the window decides what the player sees.
#include <string_view>

namespace kf {

class Animator;
struct AnimatorStateInfo;

// The controller that pops a text.
inline constexpr std::string_view kTextPopController = "screens/TextPop";

struct PopLook {
  float scale = 1;  // of the text about its rectangle's middle
  float alpha = 1;
};

// A pop is seen fully for this long after its "Pop" state ends, then fades out
// over the fade: gone about 0.75 s after its trigger, as the combo count lasts.
inline constexpr float kPopHoldSeconds = 0.2f;
inline constexpr float kPopFadeSeconds = 0.25f;

PopLook PopLookAt(const AnimatorStateInfo& state);
// The look of a text with this animator: a plain look unless it pops.
PopLook PopLookOf(const Animator* animator);

}  // namespace kf
