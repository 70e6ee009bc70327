#pragma once
// The dialog the menus show while the game needs the internet and the device
// has none. Its retry button closes it only once the device reports any
// internet again (mobile data or a local network); offline, it stays.
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;

class NoInternetDialog : public Component {
 public:
  using Component::Component;

  // The name of the retry button's listener.
  static constexpr std::string_view kOnRetry = "OnRetry";

  Handle<Button> retryBtn;

  void ReadFields(const Fields& fields);
  // The dialog's first showing connects the retry button.
  void Start() override;
  void OnRetry();
};

}  // namespace kf
