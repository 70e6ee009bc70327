#pragma once
// The rolling record of rewarded videos watched on each of the last seven
// days, as stored under tk_rv_d7: "day:count" entries joined by "|", oldest
// first (20440:1|20443:3). Damaged pieces are skipped when read and vanish
// at the next write.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kf {

// Day to count, in the order the days were first added.
using RvD7Map = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The entries of `text` with today − day at most 6 (a later entry for the same
// day replaces the earlier one; a day after today stays).
RvD7Map ParseRvD7Text(std::string_view text, std::int32_t today);
std::string RvD7Text(const RvD7Map& record);
std::int64_t RvD7Sum(const RvD7Map& record);
// One more video today (a new day goes last).
void AddRvToday(RvD7Map& record, std::int32_t today);

}  // namespace kf
