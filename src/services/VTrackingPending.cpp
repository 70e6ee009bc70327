// A level's end kept across a stay in the background: written to the plain
// store when the app leaves on a game-over panel, dropped when the player
// comes back, sent at the next launch when the app never came back.
#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "progression/DataFunctions.h"
#include "services/PendingLevelEnd.h"
#include "services/TEvent.h"
#include "services/VTrackingManager.h"

namespace kf {

void VTrackingManager::KeepPendingLevelEnd(EventParams params, std::string_view environment,
                                           std::string_view stage) {
  AddContext(params);
  PlainStore& plain = DataFunctions::Plain();
  plain.SetString(
      PP_PendingLevelEnd,
      PendingLevelEndText({std::move(params), std::string(environment), std::string(stage)}));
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
  std::optional<PendingLevelEnd> record = ReadPendingLevelEnd(plain.GetString(PP_PendingLevelEnd));
  DropPendingLevelEnd();
  if (!record) {
    Log::Error("[VTrackingManager] the level end kept from the last launch is damaged — dropped");
    return;
  }
  Track(TEvent::LevelEnd, record->params);
  TrackProgression(ProgressionStatus::Failed, record->environment, record->stage);
}

}  // namespace kf
