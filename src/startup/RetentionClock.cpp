/*
 * Measures elapsed hours from moments kept as text. HoursSinceStored parses the text, puts it on
 * the local clock and subtracts it from local now; StoreNow writes the current UTC time and saves
 * the store straight away.
 */
#include "startup/RetentionClock.h"

#include <string>

#include "platform/app/WallClock.h"
#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "progression/DataFunctions.h"
#include "startup/StoredMoment.h"

namespace kf {

std::optional<double> RetentionClock::HoursSinceStored(std::string_view key, std::string_view who) {
  PlainStore& plain = DataFunctions::Plain();
  if (!plain.HasKey(key)) return std::nullopt;
  const std::string text = plain.GetString(key);
  const std::optional<StoredMoment> moment = StoredMoment::Parse(text);
  if (!moment) {
    Log::Error("[" + std::string(who) + "] " + std::string(key) + " '" + text +
               "' is not a stored moment — counted as absent and written anew with now");
    // This call still reports no moment; the next one measures from the time written here.
    StoreNow(key);
    return std::nullopt;
  }
  const WallClock& clock = WallClock::Current();
  return HoursSince(moment->OnLocalClock(clock), clock.LocalNow());
}

void RetentionClock::StoreNow(std::string_view key) {
  PlainStore& plain = DataFunctions::Plain();
  plain.SetString(key, StoredMoment::Text(WallClock::Current().UtcNow()));
  plain.Save();
}

}  // namespace kf
