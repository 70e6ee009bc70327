/*
 * Samples and reads colour gradients. Evaluate needs the time order set up by the constructor,
 * which ReadGradient goes through as well.
 */
#include "platform/anim/Gradient.h"

#include <algorithm>

#include "platform/scene/Fields.h"

namespace kf {

Gradient::Gradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) {
  // Equal times keep their authored order: with red then blue at 0.5 between other keys, the blend
  // runs up to red just before 0.5 and is blue from 0.5 on.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

glm::vec4 Gradient::Evaluate(float time) const {
  if (keys_.empty()) return glm::vec4(1.0f);
  if (time <= keys_.front().time) return keys_.front().color;
  if (time >= keys_.back().time) return keys_.back().color;
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const GradientKey& key) { return t < key.time; });
  const GradientKey& from = *(next - 1);
  const GradientKey& to = *next;
  const float span = to.time - from.time;
  const float s = span > 0 ? (time - from.time) / span : 1.0f;
  // Alpha is blended like the colours. Between keys at 0.25 and 0.75, time 0.375 gives s = 0.25, a
  // quarter of the way to the second colour.
  return glm::mix(from.color, to.color, s);
}

bool ReadGradient(const Fields& fields, std::string_view key, Gradient& out) {
  if (!fields.Has(key)) return false;
  std::vector<GradientKey> keys;
  for (const Fields& element : fields.Child(key).Elements("keys")) {
    GradientKey read;
    if (element.Read("time", read.time) && element.Read("color", read.color))
      keys.push_back(read);
    else
      element.Error({}, "a key needs a time and a color");
  }
  // Replaces the old keys even if no key could be read, leaving a white gradient; an absent field
  // leaves `out` untouched.
  out = Gradient(std::move(keys));
  return true;
}

}  // namespace kf
