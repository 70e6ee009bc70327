/*
 * Turns a level-end record into JSON text and back. Parameters travel as an array of key and value
 * pairs, which keeps their order and any repeated key. When reading, a wrong overall shape gives
 * no record, while a malformed pair is only left out.
 */
#include "services/PendingLevelEnd.h"

#include <nlohmann/json.hpp>

namespace kf {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

std::string PendingLevelEndText(const PendingLevelEnd& record) {
  Json entries = Json::array();
  for (const auto& [key, value] : record.params) entries.push_back(Json::array({key, value}));
  const Json json = {
      {"params", entries}, {"environment", record.environment}, {"stage", record.stage}};
  // A value that is no UTF-8 is kept with a stand-in character rather than lost whole.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<PendingLevelEnd> ReadPendingLevelEnd(std::string_view text) {
  // The last argument turns exceptions off: broken text gives a discarded value, which the
  // is_object test rejects.
  const Json json = Json::parse(text, nullptr, false);
  // The is_object test has to stay first, because value() throws on anything else. Its null
  // default makes an absent key fail is_string.
  if (!json.is_object() || !json.contains("params") || !json["params"].is_array() ||
      !json.value("environment", Json()).is_string() || !json.value("stage", Json()).is_string())
    return std::nullopt;
  PendingLevelEnd record{
      {}, json["environment"].get<std::string>(), json["stage"].get<std::string>()};
  for (const Json& entry : json["params"])
    if (entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_string())
      record.params.emplace_back(entry[0].get<std::string>(), entry[1].get<std::string>());
  if (record.params.empty()) return std::nullopt;
  return record;
}

}  // namespace kf
