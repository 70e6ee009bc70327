/*
 * Keeps the process-wide choice of bridge and the fallback that logs requests. The installed
 * pointer is neither owned nor locked, so a bridge must outlive its use and be replaced through
 * Use before it is destroyed.
 */
#include "platform/services/SystemBridge.h"

#include <string>

#include "platform/core/Log.h"

namespace kf {
namespace {

SystemBridge* installed = nullptr;

}  // namespace

SystemBridge& SystemBridge::Current() {
  static LoggingSystemBridge logging;
  return installed ? *installed : logging;
}

void SystemBridge::Use(SystemBridge* bridge) { installed = bridge; }

void LoggingSystemBridge::ShowToast(std::string_view text) {
  Log::Info("[SystemBridge] toast: " + std::string(text));
}
void LoggingSystemBridge::HapticStrong() { Log::Info("[SystemBridge] haptic strong"); }
void LoggingSystemBridge::HapticLight() { Log::Info("[SystemBridge] haptic light"); }
void LoggingSystemBridge::RequestReview() { Log::Info("[SystemBridge] review prompt"); }
// Defined on the base class, so a bridge that does not override it, the logging one included,
// still leaves a line.
void SystemBridge::OpenWebAddress(std::string_view httpsAddress) {
  Log::Info("[SystemBridge] open " + std::string(httpsAddress));
}

}  // namespace kf
