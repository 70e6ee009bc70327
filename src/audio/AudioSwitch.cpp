/*
 * Reads and writes on/off switches as integers in the saved data, clamping what it reads to the
 * key's allowed range.
 */
#include "audio/AudioSwitch.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "progression/DataFunctions.h"
#include "progression/KeyCatalog.h"

namespace kf {

int AudioSwitch::Read(std::string_view key) {
  const int stored = DataFunctions::GetIntData(key, 1);
  // A key with no range of its own gets 0..1, so a stored 5 reads as 1.
  const StoredRange range = AllowedRange(key).value_or(StoredRange{0, 1});
  const int value = std::clamp(stored, range.low, range.high);
  if (value != stored)
    Log::Error("[AudioSwitch] " + std::string(key) + " out of range (" + std::to_string(stored) +
               ") — using " + std::to_string(value));
  return value;
}

void AudioSwitch::Store(std::string_view key, bool on) { DataFunctions::SaveData(key, on ? 1 : 0); }

}  // namespace kf
