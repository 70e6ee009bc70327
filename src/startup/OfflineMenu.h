#pragma once
// The offline reward's popup: the oranges waiting, a claim button and a
// watch-to-double button (pulsing while a video is ready), or only a close
// button when nothing waits.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;

class OfflineMenu : public Component {
 public:
  using Component::Component;

  Handle<Text> detailText;
  Handle<Text> goldText;
  Handle<Button> claimPopup;
  Handle<Button> closePopup;
  Handle<Button> doublePopup;

  void ReadFields(const Fields& fields);

  // "You got <Color=yellow>{0}</color> gold", set at every showing.
  static std::string GoldText(std::int32_t reward);
  void SetGold(std::int32_t reward);
  void SetDetailText(std::string text);
  // Claim and double (the double answering and pulsing only while a video is
  // ready), or the close button alone.
  void EnableClaimButton(bool enable, bool videoReady);
};

}  // namespace kf
