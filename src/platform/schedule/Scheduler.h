#pragma once
// Delayed calls by name and timed sequences, per owning component, on the
// world's clocks. The world runs what is due once per frame, after Update.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/schedule/Sequence.h"

namespace kf {

class Component;
struct Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void Invoke(const Component& owner, std::string_view name, float seconds, float repeatRate,
              std::function<void()> action);
  void CancelInvoke(const Component& owner, std::string_view name);
  void CancelInvokes(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  bool IsInvoking(const Component& owner) const;

  SequenceId Start(const Component& owner, Sequence sequence);
  void Stop(SequenceId id);
  void StopAll(const Component& owner);
  int RunningSequenceCount() const;

  // Everything of the owner ends (it is being destroyed).
  void Forget(const Component& owner);

  // Fires due calls, then resumes due sequences; what is scheduled meanwhile
  // waits for the next frame.
  void RunDue();

 private:
  struct InvokeEntry {
    const Component* owner;
    std::string_view name;
    double fireTime;
    float repeatRate;  // below 0: once
    std::uint64_t order;
    long firedFrame;
    std::function<void()> action;
    bool alive;
  };
  struct SequenceEntry {
    const Component* owner;
    Sequence::Handle handle;
    SequenceId id;
    long suspendedFrame;
    WaitRequest::Kind waitKind;
    double wakeTime;  // on the game clock, or on real time for a real-time wait
    bool running;
    bool alive;
  };

  void RunDueInvokes();
  void RunDueSequences();
  bool IsDue(const SequenceEntry& entry) const;
  // Resumes (or first-runs) the entry and records what it now waits for.
  void Resume(std::size_t index);
  void Retire(SequenceEntry& entry);
  void Compact();

  const Time& time_;
  std::vector<InvokeEntry> invokes_;
  std::vector<SequenceEntry> sequences_;
  std::uint64_t nextInvokeOrder_ = 1;
  SequenceId nextSequenceId_ = 1;
  int runDepth_ = 0;
};

}  // namespace kf
