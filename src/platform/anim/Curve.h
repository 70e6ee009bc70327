#pragma once
// A value over time drawn by a few keys, the way designers author shakes and
// fades. Between two keys the value runs straight (linear) or eases out of the
// first and into the second (smooth, flat at both keys). Before the first key
// and after the last the end values hold.
#include <string_view>
#include <vector>

namespace kf {

class Fields;

struct CurveKey {
  float time = 0;
  float value = 0;
};

enum class CurveInterpolation { Linear, Smooth };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  AnimationCurve(std::vector<CurveKey> keys, CurveInterpolation interpolation);

  float Evaluate(float time) const;

  const std::vector<CurveKey>& keys() const { return keys_; }
  CurveInterpolation interpolation() const { return interpolation_; }

 private:
  std::vector<CurveKey> keys_;
  CurveInterpolation interpolation_ = CurveInterpolation::Linear;
};

// Reads { "smooth": true, "keys": [ { "time": 0, "value": 0 }, ... ] } from the
// named field. A bad key is reported with its file and field and left out;
// returns whether the field was present.
bool ReadCurve(const Fields& fields, std::string_view key, AnimationCurve& out);

}  // namespace kf
