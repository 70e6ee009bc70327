#pragma once
// The daily gift's popup: how many of the five gift videos are watched, and
// either the watch button (pulsing while a video is ready) with a close
// button beside it, or, once all five are watched, a close button alone.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;

class GiftMenu : public Component {
 public:
  using Component::Component;

  Handle<Text> adsLeft;
  Handle<Text> detailText;
  Handle<Button> watchAds;
  Handle<Button> closePopup;   // beside the watch button
  Handle<Button> close2Popup;  // alone

  void ReadFields(const Fields& fields);

  void SetAdsLeft(std::string text);
  // The watch button and its close button; the watch button answers and
  // pulses only while a rewarded video is ready.
  void Set2Button(bool videoReady);
  // The lone close button.
  void Set1Button();
};

}  // namespace kf
