/*
 * Parses one JSON line and flattens it into texts for printing. Text that does not parse gives no
 * record instead of an exception.
 */
#include "platform/services/ReceivedRecord.h"

#include <nlohmann/json.hpp>

namespace kf {
namespace {

using Json = nlohmann::ordered_json;

// A text value as it is, anything else as JSON.
std::string Text(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string Details(const Json& line) {
  std::string details;
  const auto add = [&details](const std::string& key, const Json& value) {
    details += (details.empty() ? "" : " ") + key + "=" + Text(value);
  };
  // The ordered JSON type keeps the line's own order. A "params" object holding result "win" and
  // kills 12 becomes "result=win kills=12"; a "params" that is no object is added whole under its
  // own key.
  for (const auto& [key, value] : line.items()) {
    if (key == "t" || key == "kind" || key == "name") continue;
    if (key == "params" && value.is_object())
      for (const auto& [param, paramValue] : value.items()) add(param, paramValue);
    else
      add(key, value);
  }
  return details;
}

}  // namespace

std::optional<ReceivedRecord> ReadReceivedRecord(std::string_view line) {
  const Json json = Json::parse(line, nullptr, false);
  if (!json.is_object() || !json.contains("t")) return std::nullopt;
  return ReceivedRecord{Text(json["t"]), Text(json.value("kind", Json(""))),
                        Text(json.value("name", Json(""))), Details(json)};
}

}  // namespace kf
