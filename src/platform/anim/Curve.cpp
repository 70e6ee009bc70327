/*
 * Builds curves from authored fields and samples them. ReadCurve gathers the complete keys, the
 * constructor sorts them, and Evaluate relies on that order for its binary search.
 */
#include "platform/anim/Curve.h"

#include <algorithm>

#include "platform/scene/Fields.h"

namespace kf {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
  // A stable sort keeps keys of equal time in authored order, so two of them inside the curve make
  // a jump from the first one's value to the second's.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // With the time strictly between the end keys, the first later key has a neighbour before it.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const CurveKey& key) { return t < key.time; });
  const CurveKey& from = *(next - 1);
  const CurveKey& to = *next;
  const float span = to.time - from.time;
  float s = span > 0 ? (time - from.time) / span : 1.0f;
  // From value 0 at time 0 to 10 at time 2, time 0.5 gives s = 0.25: linear yields 2.5, smooth
  // turns s into 0.15625 and yields 1.5625.
  if (interpolation_ == CurveInterpolation::Smooth) s = s * s * (3 - 2 * s);
  return from.value + (to.value - from.value) * s;
}

bool ReadCurve(const Fields& fields, std::string_view key, AnimationCurve& out) {
  if (!fields.Has(key)) return false;
  const Fields curve = fields.Child(key);
  bool smooth = false;
  curve.Read("smooth", smooth);
  std::vector<CurveKey> keys;
  for (const Fields& element : curve.Elements("keys")) {
    CurveKey read;
    if (element.Read("time", read.time) && element.Read("value", read.value))
      keys.push_back(read);
    else
      element.Error({}, "a key needs a time and a value");
  }
  out = AnimationCurve(std::move(keys),
                       smooth ? CurveInterpolation::Smooth : CurveInterpolation::Linear);
  return true;
}

}  // namespace kf
