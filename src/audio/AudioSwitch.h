#pragma once
// The stored music and effect switches (Config::PP_Music, Config::PP_Sound):
// 1 on, 0 off, and a volume factor too. An absent switch is on, as a first
// launch sets it; a stored value other than 0 or 1 is reported and clamped.
#include <string_view>

namespace kf {

struct AudioSwitch {
  static int Read(std::string_view key);
  static void Store(std::string_view key, bool on);
};

}  // namespace kf
