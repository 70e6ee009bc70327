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
  where_.reserve(boxes);
  isLong_.reserve(boxes);
  long_.reserve(boxes);
}

bool StreetIndex::IsLong(const Box& box) { return box.max.z - box.min.z > kLongBox; }

void StreetIndex::Rebuild(const std::vector<Box>& boxes, const std::vector<std::uint32_t>& bits) {
  order_.clear();
  starts_.clear();
  long_.clear();
  where_.assign(boxes.size(), -1);
  isLong_.assign(boxes.size(), 0);
  longestShort_ = 0;
  shortBits_ = longBits_ = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!bits[i]) continue;
    const int index = static_cast<int>(i);
    order_.push_back(index);
    starts_.push_back(boxes[i].min.z);
    where_[i] = static_cast<int>(order_.size() - 1);
    if (IsLong(boxes[i])) {
      isLong_[i] = 1;
      long_.push_back(index);
      longBits_ |= bits[i];
    } else {
      longestShort_ = std::max(longestShort_, boxes[i].max.z - boxes[i].min.z);
      shortBits_ |= bits[i];
    }
  }
  // Insertion sort: creation order is mostly the street's order already.
  for (std::size_t k = 1; k < order_.size(); ++k) MoveDownIntoPlace(k);
}

bool StreetIndex::Update(std::size_t index, const Box& box, std::uint32_t bits) {
  if (index >= where_.size() || where_[index] < 0) return false;
  const bool isLong = IsLong(box);
  if (isLong != static_cast<bool>(isLong_[index])) {
    isLong_[index] = isLong ? 1 : 0;
    if (isLong)
      long_.push_back(static_cast<int>(index));
    else
      std::erase(long_, static_cast<int>(index));
  }
  if (isLong) {
    longBits_ |= bits;
  } else {
    longestShort_ = std::max(longestShort_, box.max.z - box.min.z);
    shortBits_ |= bits;
  }
  const auto k = static_cast<std::size_t>(where_[index]);
  if (starts_[k] == box.min.z) return true;
  starts_[k] = box.min.z;
  const std::size_t j = MoveDownIntoPlace(k);
  if (j == k) MoveUpIntoPlace(k);
  return true;
}

// Slides the entry at k past the neighbours before it that start later, and
// returns where it ends.
std::size_t StreetIndex::MoveDownIntoPlace(std::size_t k) {
  const float start = starts_[k];
  const int index = order_[k];
  std::size_t j = k;
  for (; j > 0 && starts_[j - 1] > start; --j) Place(j, order_[j - 1], starts_[j - 1]);
  Place(j, index, start);
  return j;
}

// The same towards the neighbours after it that start sooner.
void StreetIndex::MoveUpIntoPlace(std::size_t k) {
  const float start = starts_[k];
  const int index = order_[k];
  std::size_t j = k;
  for (; j + 1 < order_.size() && starts_[j + 1] < start; ++j)
    Place(j, order_[j + 1], starts_[j + 1]);
  Place(j, index, start);
}

void StreetIndex::Place(std::size_t k, int index, float start) {
  order_[k] = index;
  starts_[k] = start;
  where_[static_cast<std::size_t>(index)] = static_cast<int>(k);
}

std::size_t StreetIndex::FirstStartingFrom(float z) const {
  return static_cast<std::size_t>(std::lower_bound(starts_.begin(), starts_.end(), z) -
                                  starts_.begin());
}

}  // namespace kf
