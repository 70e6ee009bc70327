/*
 * Keeps boxes sorted by min.z in two parallel arrays, order_ and starts_, with where_ leading back
 * from a box's number to its place. Update settles small moves itself and hands the rest to
 * PutInPlace, which inserts, erases or slides the entry and then brings the long list and the
 * reach bounds up to date. Visit needs all of these to agree.
 */
#include "platform/physics/StreetIndex.h"

#include <algorithm>

namespace kf {
namespace {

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

void StreetIndex::PutInPlace(std::size_t index, const Box& box, std::uint32_t bits) {
  if (index >= where_.size()) {
    where_.resize(index + 1, -1);
    isLong_.resize(index + 1, 0);
  }
  const bool taken = where_[index] >= 0;
  if (!bits) {
    if (taken) Erase(index);
    return;
  }
  if (!taken) {
    Insert(index, box);
  } else if (const auto k = static_cast<std::size_t>(where_[index]); starts_[k] != box.min.z) {
    starts_[k] = box.min.z;
    // Only one direction can have work. If the 4 in starts 1, 4, 6 becomes 7, the first call
    // returns the same k and the second slides it up to give 1, 6, 7.
    if (MoveDownIntoPlace(k) == k) MoveUpIntoPlace(k);
  }
  NoteReach(index, box, bits);
}

// Keeps the long boxes apart, and widens what the short ones may reach.
void StreetIndex::NoteReach(std::size_t index, const Box& box, std::uint32_t bits) {
  const bool isLong = IsLong(box);
  // Long boxes stay in order_ too; Visit skips them there by isLong_, so none is visited twice.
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
}

void StreetIndex::Insert(std::size_t index, const Box& box) {
  // A box that starts level with others goes after them. Entries from k on shift by one, so only
  // their where_ is rewritten.
  const auto k = static_cast<std::size_t>(
      std::upper_bound(starts_.begin(), starts_.end(), box.min.z) - starts_.begin());
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(k), static_cast<int>(index));
  starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(k), box.min.z);
  for (std::size_t j = k; j < order_.size(); ++j)
    where_[static_cast<std::size_t>(order_[j])] = static_cast<int>(j);
}

void StreetIndex::Erase(std::size_t index) {
  // The box must be taken in: a place of -1 would turn into a huge offset.
  const auto k = static_cast<std::size_t>(where_[index]);
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(k));
  starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(k));
  where_[index] = -1;
  for (std::size_t j = k; j < order_.size(); ++j)
    where_[static_cast<std::size_t>(order_[j])] = static_cast<int>(j);
  if (isLong_[index]) std::erase(long_, static_cast<int>(index));
  isLong_[index] = 0;
}

void StreetIndex::Remove(std::size_t index) {
  if (index >= where_.size()) return;
  // This comes before the renumbering, while the numbers in order_ and long_ still match. Removing
  // box 2 then turns 3 into 2 and 5 into 4.
  if (where_[index] >= 0) Erase(index);
  where_.erase(where_.begin() + static_cast<std::ptrdiff_t>(index));
  isLong_.erase(isLong_.begin() + static_cast<std::ptrdiff_t>(index));
  const int removed = static_cast<int>(index);
  for (int& entry : order_)
    if (entry > removed) --entry;
  for (int& entry : long_)
    if (entry > removed) --entry;
}

// Slides the entry at k past the neighbours before it that start later, and
// returns where it ends.
std::size_t StreetIndex::MoveDownIntoPlace(std::size_t k) {
  const float start = starts_[k];
  const int index = order_[k];
  std::size_t j = k;
  // The sliding entry is held aside and written once at the end; an equal start stops it.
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

// Gives the first of equal starts: with 1, 3, 3, 8 and z = 3 the answer is 1.
std::size_t StreetIndex::FirstStartingFrom(float z) const {
  return static_cast<std::size_t>(std::lower_bound(starts_.begin(), starts_.end(), z) -
                                  starts_.begin());
}

}  // namespace kf
