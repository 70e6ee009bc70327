/*
 * Connects the retry button at Start and asks for reachability at each press; nothing here watches
 * the network in between, so regained internet goes unnoticed until the next press.
 */
#include "startup/NoInternetDialog.h"

#include <string>

#include "platform/app/InternetReachability.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "screens/PanelWidgets.h"

namespace kf {

void NoInternetDialog::ReadFields(const Fields& fields) {
  retryBtn = panel::RequiredWidget<Button>(fields, "retryBtn");
}

void NoInternetDialog::Start() {
  if (Button* retry = retryBtn.Get())
    retry->AddListener(std::string(kOnRetry), [this] { OnRetry(); });
}

void NoInternetDialog::OnRetry() {
  if (!InternetReachability::IsReachable()) return;
  Log::Info("[NoInternetDialog] the device is online again — the dialog closes");
  gameObject().SetActive(false);
}

}  // namespace kf
