/*
 * Hands out the installed back end, or a silent one built on first use while none is installed.
 */
#include "platform/audio/AudioBackEnd.h"

#include "platform/audio/SilentAudioBackEnd.h"

namespace kf {
namespace {

AudioBackEnd*& Installed() {
  static AudioBackEnd* installed = nullptr;
  return installed;
}

}  // namespace

AudioBackEnd& ActiveAudioBackEnd() {
  static SilentAudioBackEnd silent;
  AudioBackEnd* installed = Installed();
  return installed ? *installed : silent;
}

void UseAudioBackEnd(AudioBackEnd* backEnd) { Installed() = backEnd; }

}  // namespace kf
