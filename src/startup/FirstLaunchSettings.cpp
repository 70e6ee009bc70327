/*
 * Writes startup values to the store: the session count unconditionally, each switch only when its
 * key is absent, so a stored 0 stays.
 */
#include "startup/FirstLaunchSettings.h"

#include <string_view>

#include "progression/Config.h"
#include "progression/DataFunctions.h"

namespace kf {

void FirstLaunchSettings::Write() {
  DataFunctions::SaveData(Config::PP_FinishedLevelCountBythisSession, 0);
  for (std::string_view setting : {Config::PP_Sound, Config::PP_Music, Config::PP_Haptic})
    if (!DataFunctions::HasData(setting)) DataFunctions::SaveData(setting, 1);
}

}  // namespace kf
