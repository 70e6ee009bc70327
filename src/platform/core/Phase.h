#pragma once
// Small shapes over time for effects that run on real time (pulses, blinks),
// so that every effect draws the same triangle and the same eased ends.
namespace kf {

// A triangle wave 0 → length → 0 over 2 × length, for t ≥ 0.
float PingPong(float t, float length);

// 3p² − 2p³ of p clamped to [0, 1]: flat at both ends, so a pulse never jerks.
float SmoothEnds(float p);

// A phase that falls by `rate` per second from 1 and starts again at 1 once it
// reaches 0.
float FallingPhase(float phase, float rate, float seconds);

}  // namespace kf
