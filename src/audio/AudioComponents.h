#pragma once
// Makes the sound and music players, their switches and the engine's audio
// source nameable in templates ("MakeNoise", "GiveMeTheMusic", "AudioSource", …).
namespace kf {

void RegisterAudioComponents();

}  // namespace kf
