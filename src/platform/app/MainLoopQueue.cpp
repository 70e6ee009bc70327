#include "platform/app/MainLoopQueue.h"

#include <utility>

namespace kf {

MainLoopQueue& MainLoopQueue::Main() {
  static MainLoopQueue queue;
  return queue;
}

void MainLoopQueue::Post(std::function<void()> job) {
  const std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
}

int MainLoopQueue::RunPending() {
  std::vector<std::function<void()>> due;
  {
    const std::lock_guard lock(mutex_);
    if (jobs_.empty()) return 0;
    due.swap(jobs_);
  }
  for (auto& job : due) job();
  return static_cast<int>(due.size());
}

}  // namespace kf
