#include "platform/app/MainLoopQueue.h"

#include <utility>

namespace kf {

namespace {

// Jobs that may wait at once (a frame's notices of every service) before the lists grow.
constexpr std::size_t kJobRoom = 64;

}  // namespace

MainLoopQueue::MainLoopQueue() {
  jobs_.reserve(kJobRoom);
  running_.reserve(kJobRoom);
}

MainLoopQueue& MainLoopQueue::Main() {
  static MainLoopQueue queue;
  return queue;
}

void MainLoopQueue::Post(std::function<void()> job) {
  const std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
}

// The two lists trade places, so both keep their room from frame to frame; a
// job that runs the queue itself gets a list of its own.
int MainLoopQueue::RunPending() {
  std::vector<std::function<void()>> nested;
  std::vector<std::function<void()>>& due = isRunning_ ? nested : running_;
  {
    const std::lock_guard lock(mutex_);
    if (jobs_.empty()) return 0;
    due.swap(jobs_);
  }
  const bool outermost = !isRunning_;
  isRunning_ = true;
  for (auto& job : due) job();
  const int ran = static_cast<int>(due.size());
  due.clear();
  if (outermost) isRunning_ = false;
  return ran;
}

}  // namespace kf
