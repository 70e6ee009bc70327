#include "platform/physics/StreetIndex.h"

#include <algorithm>

namespace kf {
namespace {

// Longer than this along the street: looked at by every query.
constexpr float kLongBox = 6.0f;
constexpr std::size_t kExpectedBoxes = 256;

}  // namespace

StreetIndex::StreetIndex() { Reserve(kExpectedBoxes); }

void StreetIndex::Reserve(std::size_t boxes) {
  order_.reserve(boxes);
  starts_.reserve(boxes);
  long_.reserve(boxes);
}

bool StreetIndex::IsLong(const Box& box) { return box.max.z - box.min.z > kLongBox; }

void StreetIndex::Rebuild(const std::vector<Box>& boxes, const std::vector<std::uint32_t>& bits,
                          bool reorder) {
  if (reorder || order_.size() != boxes.size()) {
    order_.resize(boxes.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  }
  starts_.resize(order_.size());
  for (std::size_t k = 0; k < order_.size(); ++k)
    starts_[k] = boxes[static_cast<std::size_t>(order_[k])].min.z;
  // Insertion sort: the order of the last step is nearly right.
  for (std::size_t k = 1; k < order_.size(); ++k) {
    const float start = starts_[k];
    const int index = order_[k];
    std::size_t j = k;
    for (; j > 0 && starts_[j - 1] > start; --j) {
      starts_[j] = starts_[j - 1];
      order_[j] = order_[j - 1];
    }
    starts_[j] = start;
    order_[j] = index;
  }
  long_.clear();
  longestShort_ = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!bits[i]) continue;
    if (IsLong(boxes[i]))
      long_.push_back(static_cast<int>(i));
    else
      longestShort_ = std::max(longestShort_, boxes[i].max.z - boxes[i].min.z);
  }
}

std::size_t StreetIndex::FirstStartingFrom(float z) const {
  return static_cast<std::size_t>(std::lower_bound(starts_.begin(), starts_.end(), z) -
                                  starts_.begin());
}

}  // namespace kf
