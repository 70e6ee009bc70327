#pragma once
// How an event's text values reach the second analytics service, which takes
// typed parameters: a text that reads as a 64-bit integer goes as an integer
// ("007" as 7), else one that reads as a real goes as a real ("0.5", "1e3"),
// else it stays text ("true", "1,5").
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/services/SecondAnalyticsService.h"

namespace kf {

TypedParam TypeEventValue(std::string_view name, std::string_view text);
// Every entry in the dictionary's order, into `typed` (cleared first).
void TypeEventValues(const EventParams& params, std::vector<TypedParam>& typed);

}  // namespace kf
