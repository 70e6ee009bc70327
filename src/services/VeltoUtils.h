#pragma once
// A short system toast ("No ad available!"), shown through the phone's
// system bridge, which puts it on the interface thread.
#include <string_view>

namespace kf {

struct VeltoUtils {
  static void showToastOnUiThread(std::string_view text);
};

}  // namespace kf
