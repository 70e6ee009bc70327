#pragma once
// The kept place of an animator parameter set every frame.
#include <cstdint>
#include <string_view>

namespace kf {

// A float parameter its caller sets every frame (a fighter's "GroundDist"):
// found by name once for each controller the animator is given, then set
// without the name. The name must outlive it (a literal).
class AnimatorFloat {
 public:
  explicit constexpr AnimatorFloat(std::string_view name) : name_(name) {}
  std::string_view name() const { return name_; }

 private:
  friend class Animator;
  std::string_view name_;
  std::uint64_t controllerInstall_ = 0;  // the controller it was found in
  int index_ = -1;
};

}  // namespace kf
