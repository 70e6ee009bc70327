/*
 * Looks a name up in a compile-time table of the event constants, comparing whole texts with case.
 * The table is kept by hand: an event added to the struct stays unknown here until it is listed
 * too.
 */
#include "services/TEvent.h"

#include <algorithm>
#include <array>

namespace kf {

bool TEvent::IsKnown(std::string_view eventName) {
  // The array's size is deduced, so a new name needs no count changed.
  static constexpr std::array kNames = {
      AppOpen,
      DayFirstSession,
      LevelStart,
      LevelEnd,
      PlayerDeath,
      WaveComplete,
      DifficultyChange,
      CurrencyEarn,
      CurrencySpend,
      CurrencyInsufficient,
      Upgrade,
      CharacterUnlock,
      CharacterSelect,
      AdOpportunity,
      AdImpression,
      AdComplete,
      AdClick,
      OfflineClaim,
      GiftClaim,
      NotificationOpen,
      NotificationScheduled,
      RatePopup,
      ChapterComplete,
      MilestoneUnlock,
      Popup,
      FtueStep,
      RemoteConfigApplied,
      AppError,
      PerfSample,
  };
  return std::find(kNames.begin(), kNames.end(), eventName) != kNames.end();
}

}  // namespace kf
