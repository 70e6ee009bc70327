/*
 * Turns the conditions for being live into OnEnable and OnDisable calls, and passes delayed calls
 * and sequences to the world's scheduler, mostly with the component as their owner.
 */
#include "platform/scene/Component.h"

#include "platform/scene/World.h"

namespace kf {

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  RefreshLive();
}

void Component::RefreshLive() {
  const bool live = awake_ && enabled_ && !IsBeingDestroyed() && gameObject_.activeInHierarchy();
  if (live == live_) return;
  // Stored before the hooks run, so a hook that calls SetEnabled compares against the new state
  // instead of repeating this change.
  live_ = live;
  if (live_) world().CameToLife(*this);
  if (live_ && !started_) world().QueueStart(*this);
  if (live_)
    OnEnable();
  else
    OnDisable();
}

void Component::LacksHook(Hook hook) {
  // Clears one bit only: hooks 3 without Update (1) leaves 2, LateUpdate.
  hooks_ &= static_cast<std::uint8_t>(~static_cast<std::uint8_t>(hook));
  world().HookDropped();
}

void Component::Invoke(std::string_view name, float seconds, Action action) {
  world().scheduler().Invoke(*this, name, seconds, -1.0f, std::move(action));
}

void Component::InvokeRepeating(std::string_view name, float seconds, float rate, Action action) {
  // Invoke passes a rate of -1, so a negative rate is raised to 0 here to stay distinct from it.
  world().scheduler().Invoke(*this, name, seconds, rate < 0 ? 0 : rate, std::move(action));
}

void Component::CancelInvoke(std::string_view name) {
  world().scheduler().CancelInvoke(*this, name);
}
void Component::CancelInvoke() { world().scheduler().CancelInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const {
  return world().scheduler().IsInvoking(*this, name);
}
bool Component::IsInvoking() const { return world().scheduler().IsInvoking(*this); }

SequenceId Component::StartSequence(Sequence sequence) {
  return world().scheduler().Start(*this, std::move(sequence));
}
void Component::StopSequence(SequenceId id) { world().scheduler().Stop(id); }
void Component::StopAllSequences() { world().scheduler().StopAll(*this); }

}  // namespace kf
