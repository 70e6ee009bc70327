/*
 * Keeps two lists, delayed calls and suspended coroutines, each entry tied to its owner by
 * address, and runs what the clocks make due. RunDue first fires calls, then resumes sequences;
 * Start runs a sequence's first step at once through the same Resume. Actions and steps may call
 * back in, so cancelling only marks entries dead, and the lists are swept when the outermost
 * RunDue ends. Until then they only grow, so an index stays valid where a reference may dangle.
 */
#include "platform/schedule/Scheduler.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace kf {

// Room for a busy street's delayed calls and sequences (every fighter's
// attack, hit and stand-up timers, shakes and flickers at once, and the burst
// of an ultimate hitting a crowd; finished entries stay until the frame's
// sweep), so that scheduling in a fight allocates nothing.
constexpr std::size_t kInvokeRoom = 512;
constexpr std::size_t kSequenceRoom = 1024;

Scheduler::Scheduler(const Time& time) : time_(time) {
  invokes_.reserve(kInvokeRoom);
  sequences_.reserve(kSequenceRoom);
}

// Retire empties the handles it destroys, so only frames that are still held get destroyed here.
Scheduler::~Scheduler() {
  for (SequenceEntry& entry : sequences_)
    if (entry.handle) entry.handle.destroy();
}

// A negative delay counts as 0. The entry keeps only a view of `name`, so the characters must
// outlive it.
void Scheduler::Invoke(const Component& owner, std::string_view name, float seconds,
                       float repeatRate, std::function<void()> action) {
  invokes_.push_back({&owner, name, time_.time + std::max(0.0f, seconds), repeatRate,
                      nextInvokeOrder_++, -1, std::move(action), true});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (InvokeEntry& entry : invokes_)
    if (entry.alive && entry.owner == &owner && entry.name == name) entry.alive = false;
}

void Scheduler::CancelInvokes(const Component& owner) {
  for (InvokeEntry& entry : invokes_)
    if (entry.owner == &owner) entry.alive = false;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& entry) {
    return entry.alive && entry.owner == &owner && entry.name == name;
  });
}

bool Scheduler::IsInvoking(const Component& owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& entry) {
    return entry.alive && entry.owner == &owner;
  });
}

// An empty sequence gives 0, which is never a real id because numbering starts at 1.
SequenceId Scheduler::Start(const Component& owner, Sequence sequence) {
  const Sequence::Handle handle = sequence.Release();
  if (!handle) return 0;
  const SequenceId id = nextSequenceId_++;
  // Listed before its first step runs, so that a StopAll made by that step finds it.
  sequences_.push_back(
      {&owner, handle, id, time_.frameCount, WaitRequest::Kind::None, 0, false, true});
  Resume(sequences_.size() - 1);
  return id;
}

void Scheduler::Stop(SequenceId id) {
  for (SequenceEntry& entry : sequences_)
    if (entry.id == id && entry.alive) Retire(entry);
}

void Scheduler::StopAll(const Component& owner) {
  for (SequenceEntry& entry : sequences_)
    if (entry.owner == &owner && entry.alive) Retire(entry);
}

int Scheduler::RunningSequenceCount() const {
  return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(),
                                        [](const SequenceEntry& entry) { return entry.alive; }));
}

// Owners are matched by address alone, so this must run before another component can take the same
// address.
void Scheduler::Forget(const Component& owner) {
  CancelInvokes(owner);
  StopAll(owner);
}

void Scheduler::RunDue() {
  ++runDepth_;
  RunDueInvokes();
  RunDueSequences();
  --runDepth_;
  if (runDepth_ == 0) Compact();
}

void Scheduler::RunDueInvokes() {
  // Due calls fire in the order of their times (then of scheduling), each at
  // most once a frame; calls scheduled while firing wait for the next frame.
  const std::uint64_t scheduledBefore = nextInvokeOrder_;
  // Each pass searches afresh, because the action just run may have cancelled or added calls.
  for (;;) {
    std::size_t next = invokes_.size();
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
      const InvokeEntry& entry = invokes_[i];
      if (!entry.alive || entry.order >= scheduledBefore || entry.fireTime > time_.time ||
          entry.firedFrame == time_.frameCount)
        continue;
      if (next == invokes_.size() || entry.fireTime < invokes_[next].fireTime ||
          (entry.fireTime == invokes_[next].fireTime && entry.order < invokes_[next].order))
        next = i;
    }
    if (next == invokes_.size()) return;

    InvokeEntry& entry = invokes_[next];
    entry.firedFrame = time_.frameCount;
    const bool repeats = entry.repeatRate >= 0;
    // The next time counts from the planned one, not from now, so late frames add no drift. A call
    // due at 1.0 with a rate of 0.25 that fires at 1.6 moves to 1.25; that is already past, but
    // firedFrame holds it until the next frame.
    if (repeats)
      entry.fireTime += entry.repeatRate;
    else
      entry.alive = false;
    // The action runs from a local: the call may schedule more and so move the list.
    std::function<void()> action = std::move(entry.action);
    const std::uint64_t order = entry.order;
    action();
    // A repeating call gets its action back unless the action cancelled it.
    InvokeEntry& after = invokes_[next];
    if (repeats && after.alive && after.order == order) after.action = std::move(action);
  }
}

bool Scheduler::IsDue(const SequenceEntry& entry) const {
  // A sequence suspended in frame 10 resumes in frame 11 at the earliest, even after a wait of 0
  // seconds.
  if (!entry.alive || entry.running || time_.frameCount <= entry.suspendedFrame) return false;
  switch (entry.waitKind) {
    case WaitRequest::Kind::GameTime:
      return time_.time >= entry.wakeTime;
    case WaitRequest::Kind::RealTime:
      return time_.realtimeSinceStartup >= entry.wakeTime;
    case WaitRequest::Kind::NextFrame:
    case WaitRequest::Kind::None:
      break;
  }
  return true;
}

void Scheduler::RunDueSequences() {
  const std::size_t startedBefore = sequences_.size();
  for (std::size_t i = 0; i < startedBefore; ++i) {
    if (IsDue(sequences_[i])) Resume(i);
  }
}

void Scheduler::Resume(std::size_t index) {
  Sequence::Handle handle = sequences_[index].handle;
  sequences_[index].running = true;
  // Cleared so that the request read after the step is never left over from an earlier one.
  handle.promise().wait = {};
  handle.resume();
  // The step may have started other sequences: look the entry up again.
  SequenceEntry& entry = sequences_[index];
  entry.running = false;
  if (!entry.alive || handle.done()) {
    Retire(entry);
    return;
  }
  const WaitRequest wait = handle.promise().wait;
  entry.suspendedFrame = time_.frameCount;
  entry.waitKind = wait.kind;
  entry.wakeTime = wait.kind == WaitRequest::Kind::RealTime
                       ? time_.realtimeSinceStartup + wait.seconds
                       : time_.time + wait.seconds;
}

// A coroutine must not be destroyed while it executes, so one that stops itself is only marked
// here; Resume calls this again after the step.
void Scheduler::Retire(SequenceEntry& entry) {
  entry.alive = false;
  if (entry.running || !entry.handle) return;  // destroyed once its step returns
  entry.handle.destroy();
  entry.handle = {};
}

void Scheduler::Compact() {
  std::erase_if(invokes_, [](const InvokeEntry& entry) { return !entry.alive; });
  std::erase_if(sequences_, [](const SequenceEntry& entry) { return !entry.alive; });
}

}  // namespace kf
