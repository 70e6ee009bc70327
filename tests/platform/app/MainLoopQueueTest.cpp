#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/app/MainLoopQueue.h"

namespace kf {
namespace {

TEST(MainLoopQueue, JobsFromAnotherThreadRunOnlyWhenTheLoopAsksInTheOrderTheyCame) {
  MainLoopQueue queue;
  std::vector<int> ran;
  std::thread service([&] {
    for (int i = 0; i < 3; ++i) queue.Post([&ran, i] { ran.push_back(i); });
  });
  service.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.RunPending(), 3);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(queue.RunPending(), 0);
}

TEST(MainLoopQueue, AJobPostedByAJobWaitsForTheNextFrame) {
  MainLoopQueue queue;
  int later = 0;
  queue.Post([&] { queue.Post([&] { ++later; }); });
  queue.RunPending();
  EXPECT_EQ(later, 0);
  queue.RunPending();
  EXPECT_EQ(later, 1);
}

// The queue runs its jobs from a list it keeps; a job that runs the queue
// itself (a wait for a service's answer) must neither lose nor repeat a job.
TEST(MainLoopQueue, AJobThatRunsTheQueueItselfRunsEveryWaitingJobOnce) {
  MainLoopQueue queue;
  std::vector<int> ran;
  queue.Post([&] {
    ran.push_back(0);
    queue.Post([&] { ran.push_back(2); });
    EXPECT_EQ(queue.RunPending(), 1);
  });
  queue.Post([&] { ran.push_back(1); });
  EXPECT_EQ(queue.RunPending(), 2);
  EXPECT_EQ(queue.RunPending(), 0);
  EXPECT_EQ(ran, (std::vector<int>{0, 2, 1}));
}

}  // namespace
}  // namespace kf
