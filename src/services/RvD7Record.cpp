/*
 * Reads, writes, sums and raises per-day counts held as text. Expired days are dropped only while
 * parsing; adding and writing do not trim. Parsing and adding both search for a day before
 * appending it, so each day appears once.
 */
#include "services/RvD7Record.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/InvariantParse.h"

namespace kf {
namespace {

// Today and the six days before it make seven: with today 20446, day 20440 is kept (6) and 20439
// is dropped (7).
constexpr std::int64_t kWindowDays = 6;

// Empty pieces are kept, so "5:" gives two parts. The pieces are views into `text` and must not
// outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

// The pointer goes stale when the record next grows, so callers use it at once.
std::pair<std::int32_t, std::int32_t>* Find(RvD7Map& record, std::int32_t day) {
  auto found = std::find_if(record.begin(), record.end(),
                            [day](const auto& entry) { return entry.first == day; });
  return found == record.end() ? nullptr : &*found;
}

}  // namespace

RvD7Map ParseRvD7Text(std::string_view text, std::int32_t today) {
  RvD7Map record;
  if (text.empty()) return record;
  for (std::string_view piece : Split(text, '|')) {
    const auto parts = Split(piece, ':');
    if (parts.size() != 2) continue;
    const auto day = ParseInvariantInt32(parts[0]);
    const auto count = ParseInvariantInt32(parts[1]);
    if (!day || !count) continue;
    // Widened to 64 bits first, since a far negative day would overflow a 32-bit subtraction.
    if (static_cast<std::int64_t>(today) - *day > kWindowDays) continue;
    if (auto* entry = Find(record, *day))
      entry->second = *count;
    else
      record.emplace_back(*day, *count);
  }
  return record;
}

std::string RvD7Text(const RvD7Map& record) {
  std::string text;
  for (const auto& [day, count] : record) {
    if (!text.empty()) text += '|';
    text += std::to_string(day) + ':' + std::to_string(count);
  }
  return text;
}

std::int64_t RvD7Sum(const RvD7Map& record) {
  std::int64_t sum = 0;
  for (const auto& entry : record) sum += entry.second;
  return sum;
}

void AddRvToday(RvD7Map& record, std::int32_t today) {
  if (auto* entry = Find(record, today)) {
    // The count stops at the largest value, as signed overflow is undefined.
    if (entry->second < INT32_MAX) ++entry->second;
  } else
    record.emplace_back(today, 1);
}

}  // namespace kf
