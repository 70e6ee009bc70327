#pragma once
// One line of what a local analytics service received (analytics/events.jsonl
// and the second service's file), read for printing: the time stamp, the
// kind and name, and the values after the name ("result=win kills=12").
#include <optional>
#include <string>
#include <string_view>

namespace kf {

struct ReceivedRecord {
  std::string time;
  std::string kind;
  std::string name;
  // An event's parameters, an attribute's value, a progression's stage, …
  // as key=value pairs separated by blanks.
  std::string details;
};

// The record on `line`; none when the line is not a JSON object with a time "t".
std::optional<ReceivedRecord> ReadReceivedRecord(std::string_view line);

}  // namespace kf
