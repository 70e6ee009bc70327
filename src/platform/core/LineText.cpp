/*
 * Builds the line in the fixed room until a piece no longer fits, then carries on in a heap
 * string. A non-empty spilled_ marks that change, for appending and for view alike.
 */
#include "platform/core/LineText.h"

#include <algorithm>

#include "platform/core/NumberText.h"

namespace kf {

LineText& LineText::operator<<(std::string_view text) {
  if (spilled_.empty() && size_ + text.size() <= kRoom) {
    std::copy(text.begin(), text.end(), room_.begin() + size_);
    size_ += text.size();
  } else {
    // With 250 characters held and 10 coming, the 250 are copied over first so the line stays
    // whole.
    if (spilled_.empty()) spilled_.assign(room_.data(), size_);
    spilled_ += text;
  }
  return *this;
}

LineText& LineText::operator<<(float value) {
  char number[kShortestTextRoom];
  return *this << std::string_view(number, WriteShortestText(value, number));
}

LineText& LineText::operator<<(double value) {
  char number[kShortestTextRoom];
  return *this << std::string_view(number, WriteShortestText(value, number));
}

std::string_view LineText::view() const {
  return spilled_.empty() ? std::string_view(room_.data(), size_) : std::string_view(spilled_);
}

}  // namespace kf
