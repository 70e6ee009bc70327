/*
 * Runs one slow-motion spell at a time from a single file-level record. Play lowers the time scale
 * and the fixed step together and sets an end on the real clock. The host's Update compares that
 * clock with the end and calls Restore, which StopNow and the host's OnDestroy also reach while a
 * spell runs. The record belongs to no component, so a request from another scene still sees a
 * running spell.
 */
#include "arena/SlowMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/LineText.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

struct SlowMotionState {
  Handle<SlowMotion> _host;
  bool _active = false;
  float _appliedScale = 1;
  float _originalFixedDelta = 0.02f;
  double _endRealtime = 0;
};

SlowMotionState state;

bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger value. The tiny floor keeps it above zero when both
  // are 0, where the strict comparison would otherwise call equal values different.
  const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8);
  return std::abs(b - a) < tolerance;
}

SlowMotion& Host(World& world) {
  if (SlowMotion* host = state._host.Get()) return *host;
  GameObject& object = world.CreateObject(std::string(SlowMotion::kHostName));
  SlowMotion& host = object.AddComponent<SlowMotion>();
  state._host = &host;
  return host;
}

}  // namespace

void SlowMotion::Play(World& world, float scale, float realtimeDuration) {
  if (scale <= 0 || scale >= 1) {
    Log::Error(LineText() << "[SlowMotion] Invalid scale " << scale << " — ignored");
    return;
  }
  Time& time = world.time();
  const double now = time.realtimeSinceStartup;
  if (state._active) {
    // The later end wins: with an end at 12 and now at 11, a request for 0.5 s leaves 12 and one
    // for 3 s gives 14. The scale of the new request is not used. This test stands before the one
    // on timeScale, which the running spell would itself fail.
    state._endRealtime = std::max(state._endRealtime, now + realtimeDuration);
    Log::Info(LineText() << "[SlowMotion] Already active — extended by " << realtimeDuration
                         << "s (realtime)");
    return;
  }
  if (time.timeScale != 1) {
    Log::Info(LineText() << "[SlowMotion] timeScale is " << time.timeScale
                         << " (pause/other effect) — skip");
    return;
  }
  Host(world);
  state._appliedScale = scale;
  // Saved before it is overwritten, since Restore puts this value back. At scale 0.5 a step of
  // 0.02 becomes 0.01.
  state._originalFixedDelta = time.fixedDeltaTime;
  time.timeScale = scale;
  time.fixedDeltaTime = state._originalFixedDelta * scale;
  state._endRealtime = now + realtimeDuration;
  state._active = true;
  Log::Info(LineText() << "[SlowMotion] Play scale=" << scale << " for " << realtimeDuration
                       << "s (realtime)");
}

void SlowMotion::StopNow() {
  if (state._active) Restore("StopNow");
}

// Does not check that a spell is running; the callers here do so first. If the host is gone, only
// the flag is cleared.
void SlowMotion::Restore(std::string_view reason) {
  state._active = false;
  if (SlowMotion* host = state._host.Get()) {
    Time& time = host->world().time();
    // A scale that no longer matches the applied one belongs to something else and stays, but the
    // fixed step is put back in both cases.
    if (Approximately(time.timeScale, state._appliedScale))
      time.timeScale = 1;
    else
      Log::Error(LineText() << "[SlowMotion] timeScale changed externally to " << time.timeScale
                            << " while active — not overwriting");
    time.fixedDeltaTime = state._originalFixedDelta;
  }
  Log::Info(LineText() << "[SlowMotion] Restored (" << reason << ")");
}

bool SlowMotion::Active() { return state._active; }
float SlowMotion::AppliedScale() { return state._appliedScale; }
double SlowMotion::EndRealtime() { return state._endRealtime; }

void SlowMotion::Update() {
  if (state._active && world().time().realtimeSinceStartup >= state._endRealtime) Restore("timer");
}

void SlowMotion::OnDestroy() {
  const bool registered = state._host.Is(this);
  // Restore reaches the time through the host handle, so the handle is cleared only afterwards.
  if (state._active && registered) Restore("host destroyed by scene change");
  if (registered) state._host.Reset();
}

}  // namespace kf
