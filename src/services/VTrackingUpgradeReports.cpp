/*
 * Turns what happens on the upgrade screens into single calls on the tracking manager: events with
 * a parameter list, a user attribute, or a tutorial step. The class holds no state, so the methods
 * can be called in any order. Values go out as the caller gave them, with no range check.
 */
#include "services/VTrackingUpgradeReports.h"

#include "services/TAttr.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TStep.h"
#include "services/TVal.h"
#include "services/VTrackingManager.h"

namespace kf {

void VTrackingUpgradeReports::CurrencyInsufficient(int needed, int balance, std::string_view sink,
                                                   std::string_view itemId) {
  // Instance is looked up on every call, so reports start once a manager exists; earlier ones are
  // not queued.
  if (VTrackingManager* tracking = VTrackingManager::Instance)
    tracking->Track(TEvent::CurrencyInsufficient, TParams::New()
                                                      .Set(TParam::Needed, needed)
                                                      .Set(TParam::Balance, balance)
                                                      .Set(TParam::Sink, sink)
                                                      .Set(TParam::ItemId, itemId));
}

void VTrackingUpgradeReports::Upgrade(std::string_view stat, int countAfter, int price,
                                      bool isMaxed, bool isForced, int characterId) {
  if (VTrackingManager* tracking = VTrackingManager::Instance)
    tracking->Track(TEvent::Upgrade, TParams::New()
                                         .Set(TParam::Stat, stat)
                                         .Set(TParam::CountAfter, countAfter)
                                         .Set(TParam::Price, price)
                                         .Set(TParam::IsMaxed, isMaxed)
                                         .Set(TParam::IsForced, isForced)
                                         .Set(TParam::CharacterId, characterId));
}

// Sets a user attribute instead of tracking an event, and adds nothing up: the caller passes the
// whole total, not an increment.
void VTrackingUpgradeReports::UpgradeTotal(int total) {
  if (VTrackingManager* tracking = VTrackingManager::Instance)
    tracking->SetUserAttr(TAttr::UpgradeTotal, total);
}

// Keeps no record of having run, so a second call reports the step again.
void VTrackingUpgradeReports::FirstUpgradeFree() {
  if (VTrackingManager* tracking = VTrackingManager::Instance)
    tracking->TrackFtueStep(TStep::FirstUpgradeFree, "first_upgrade_free", TVal::Done);
}

}  // namespace kf
