#pragma once
// The one door from other threads into the game: outside services that learn
// something on a thread of their own (a dependency check finished, new remote
// values arrived) post a small job here, and the main loop runs the jobs at
// the start of its next frame. Game code therefore only ever runs on the main
// loop, and nothing else in the game needs a lock. The queue keeps its room, so
// posting a job whose closure is small (a handle or two) allocates nothing.
#include <functional>
#include <mutex>
#include <vector>

namespace kf {

class MainLoopQueue {
 public:
  MainLoopQueue();

  // The queue that every world's frame empties.
  static MainLoopQueue& Main();

  // From any thread.
  void Post(std::function<void()> job);
  // On the main loop: runs the jobs posted so far, in the order they came;
  // jobs they post themselves wait for the next call. Returns how many ran.
  int RunPending();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> jobs_;
  std::vector<std::function<void()>> running_;  // main loop only
  bool isRunning_ = false;                      // main loop only
};

}  // namespace kf
