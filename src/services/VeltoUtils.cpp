/*
 * Hands the text to whichever system bridge is current when called.
 */
#include "services/VeltoUtils.h"

#include "platform/services/SystemBridge.h"

namespace kf {

void VeltoUtils::showToastOnUiThread(std::string_view text) {
  SystemBridge::Current().ShowToast(text);
}

}  // namespace kf
