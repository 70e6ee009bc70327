/*
 * Collects an event's parameters as text pairs and reuses the vectors that hold them. The
 * constructor takes an emptied list from a static pool, the Set overloads end in the string_view
 * one, and the destructor hands the list back. The pool has no lock, so these objects must be
 * created and destroyed on one thread.
 */
#include "services/TParams.h"

#include <algorithm>
#include <string>

#include "platform/core/NumberText.h"

namespace kf {

namespace {

constexpr std::size_t kKeptLists = 4;

// Lists of sent events, emptied, with their room.
std::vector<EventParams>& KeptLists() {
  static std::vector<EventParams> kept = [] {
    std::vector<EventParams> lists;
    // Room for all the kept lists up front means the destructor's push_back does not reallocate.
    lists.reserve(kKeptLists);
    return lists;
  }();
  return kept;
}

}  // namespace

TParams::TParams(int capacity) {
  std::vector<EventParams>& kept = KeptLists();
  if (!kept.empty()) {
    _d = std::move(kept.back());
    kept.pop_back();
  }
  // A negative capacity counts as zero; cast directly, it would become a huge size.
  _d.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
}

TParams::~TParams() {
  std::vector<EventParams>& kept = KeptLists();
  if (_d.capacity() == 0 || kept.size() >= kKeptLists) return;
  // Clearing frees the texts but keeps the vector's buffer, which is the part being reused.
  _d.clear();
  kept.push_back(std::move(_d));
}

TParams& TParams::Set(std::string_view key, std::string_view value) {
  // A repeated key keeps its first position and takes the new value.
  auto found =
      std::find_if(_d.begin(), _d.end(), [key](const auto& entry) { return entry.first == key; });
  if (found != _d.end())
    found->second.assign(value);
  else
    _d.emplace_back(std::string(key), std::string(value));
  return *this;
}

TParams& TParams::Set(std::string_view key, const char* value) {
  // Without this overload a string literal would choose the bool one, since pointer to bool is a
  // built-in conversion. Null is stored as empty text.
  return Set(key, value ? std::string_view(value) : std::string_view());
}

TParams& TParams::Set(std::string_view key, std::int32_t value) {
  // The temporary string lives until the call returns, by which time its text has been copied.
  return Set(key, std::string_view(std::to_string(value)));
}

TParams& TParams::Set(std::string_view key, std::int64_t value) {
  return Set(key, std::string_view(std::to_string(value)));
}

TParams& TParams::Set(std::string_view key, float value) {
  return Set(key, std::string_view(ThreeDecimalsText(value)));
}

TParams& TParams::Set(std::string_view key, double value) {
  return Set(key, std::string_view(SixDecimalsText(value)));
}

TParams& TParams::Set(std::string_view key, bool value) {
  return Set(key, value ? std::string_view("true") : std::string_view("false"));
}

}  // namespace kf
