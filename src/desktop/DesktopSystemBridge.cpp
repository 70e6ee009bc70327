/*
 * Each request goes to the log first. Toasts, the review prompt and a failed browser launch then
 * share one message slot, so a newer text replaces the older; haptics rumble the gamepad when one
 * is set.
 */
#include "desktop/DesktopSystemBridge.h"

#include <SDL.h>

namespace kf {

void DesktopSystemBridge::Show(std::string_view text, double seconds) {
  message_ = text;
  // Counted from the time last given to SetClockNow, so that must be current for the full
  // duration.
  shownUntil_ = now_ + seconds;
}

void DesktopSystemBridge::ShowToast(std::string_view text) {
  log_.ShowToast(text);
  Show(text, kToastSeconds);
}

void DesktopSystemBridge::HapticStrong() {
  log_.HapticStrong();
  if (gamepad_)
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(gamepad_), 0xC000, 0xC000, 180);
}

void DesktopSystemBridge::HapticLight() {
  log_.HapticLight();
  if (gamepad_)
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(gamepad_), 0x4000, 0x4000, 80);
}

void DesktopSystemBridge::RequestReview() {
  log_.RequestReview();
  Show("Enjoying Kerbfist? Rate it in the store!", kPromptSeconds);
}

void DesktopSystemBridge::OpenWebAddress(std::string_view httpsAddress) {
  log_.OpenWebAddress(httpsAddress);
  const std::string address(httpsAddress);
  if (SDL_OpenURL(address.c_str()) != 0) Show("Could not open the browser", kToastSeconds);
}

}  // namespace kf
