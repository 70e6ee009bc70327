/*
 * Runs a stored ad action while its owner lives; an empty action returns first, so it logs
 * nothing.
 */
#include "services/AdCallback.h"

#include <string>

#include "platform/core/Log.h"

namespace kf {

bool AdCallback::Run(std::string_view what) const {
  if (!action_) return false;
  if (OwnerGone()) {
    Log::Info("[VAdsManager] " + std::string(what) + " dropped — its owner is gone");
    return false;
  }
  action_();
  return true;
}

}  // namespace kf
