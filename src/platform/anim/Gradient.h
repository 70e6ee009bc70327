#pragma once
// Colours along 0..1, blended straight between authored keys; the end colours
// hold outside them. Used for colour cycles of texts, images and the vignette.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace kf {

class Fields;

struct GradientKey {
  float time = 0;
  glm::vec4 color{1.0f};
};

class Gradient {
 public:
  Gradient() = default;
  explicit Gradient(std::vector<GradientKey> keys);

  // White when there are no keys, as an unset gradient shows.
  glm::vec4 Evaluate(float time) const;
  bool empty() const { return keys_.empty(); }
  std::size_t keyCount() const { return keys_.size(); }
  // Room for this many keys, so that taking another gradient's keys allocates nothing.
  void ReserveKeys(std::size_t count) { keys_.reserve(count); }

 private:
  std::vector<GradientKey> keys_;
};

// Reads { "keys": [ { "time": 0, "color": [r, g, b, a] }, ... ] } from the named
// field; a bad key is reported and left out. Returns whether the field was present.
bool ReadGradient(const Fields& fields, std::string_view key, Gradient& out);

}  // namespace kf
