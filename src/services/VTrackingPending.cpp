// A level's end kept across a stay in the background: written to the plain
// store when the app leaves on a game-over panel, dropped when the player
// comes back, sent at the next launch when the app never came back.
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "progression/DataFunctions.h"
#include "services/TEvent.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

void VTrackingManager::KeepPendingLevelEnd(EventParams params, std::string_view environment,
                                           std::string_view stage) {
  AddContext(params);
  Json entries = Json::array();
  for (const auto& [key, value] : params) entries.push_back(Json::array({key, value}));
  const Json record = {{"params", entries},
                       {"environment", std::string(environment)},
                       {"stage", std::string(stage)}};
  PlainStore& plain = DataFunctions::Plain();
  plain.SetString(PP_PendingLevelEnd, record.dump(-1, ' ', false, Json::error_handler_t::replace));
  plain.Save();  // the app may never come back
}

void VTrackingManager::DropPendingLevelEnd() {
  PlainStore& plain = DataFunctions::Plain();
  if (!plain.HasKey(PP_PendingLevelEnd)) return;
  plain.DeleteKey(PP_PendingLevelEnd);
  plain.Save();
}

void VTrackingManager::SendPendingLevelEnd() {
  PlainStore& plain = DataFunctions::Plain();
  if (!plain.HasKey(PP_PendingLevelEnd)) return;
  const Json record = Json::parse(plain.GetString(PP_PendingLevelEnd), nullptr, false);
  DropPendingLevelEnd();
  EventParams params;
  const bool readable = record.is_object() && record.contains("params") &&
                        record["params"].is_array() && record.value("stage", Json()).is_string() &&
                        record.value("environment", Json()).is_string();
  if (readable)
    for (const Json& entry : record["params"])
      if (entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_string())
        params.emplace_back(entry[0].get<std::string>(), entry[1].get<std::string>());
  if (!readable || params.empty()) {
    Log::Error("[VTrackingManager] the level end kept from the last launch is damaged — dropped");
    return;
  }
  Track(TEvent::LevelEnd, params);
  TrackProgression(ProgressionStatus::Failed, record["environment"].get<std::string>(),
                   record["stage"].get<std::string>());
}

}  // namespace kf
