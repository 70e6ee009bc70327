/*
 * Drives a world frame by frame and checks when delayed calls and coroutine sequences run, and
 * what ends them. Host writes a journal entry at each step of its sequences, so a test can compare
 * the order and the moment of every resume. The frame step is 1/60 s, which is why frame counts
 * stand for exact times here. Game time stops at a time scale of zero, while real-time waits go
 * on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf {
namespace {

constexpr const char* kCall = "Call";
constexpr const char* kOther = "Other";

class Host : public Component {
 public:
  using Component::Component;
  std::vector<std::string> journal;

  // Sequences take their parameters by value.
  Sequence Steps(std::string label, float seconds) {
    // The coroutine frame holds its own copy of label, so the text is still valid after each
    // suspension, when the caller's temporary is long gone.
    journal.push_back(label + ".1");
    co_await Wait(seconds);
    journal.push_back(label + ".2");
    co_await NextFrame();
    journal.push_back(label + ".3");
  }
  Sequence RealtimeSteps(float seconds) {
    journal.push_back("real.1");
    co_await WaitRealtime(seconds);
    journal.push_back("real.2");
  }
  Sequence StopsItself() {
    journal.push_back("before");
    // Stopping from inside the running body doesn't cut it off here: control returns, and the
    // sequence ends at the following co_await.
    StopAllSequences();
    co_await NextFrame();
    journal.push_back("never");
  }
};

// The member order matters: host's initializer uses world, so world must be declared first. Each
// test gets a fresh pair, and host is a reference to a component created through the world.
struct SchedulerTest : testing::Test {
  World world;
  Host& host = world.CreateObject("host").AddComponent<Host>();
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(host.journal.begin(), host.journal.end(), entry));
  }
};

TEST_F(SchedulerTest, InvokeFiresOnceOnGameTimeAndIsCancelledByName) {
  int calls = 0, others = 0;
  host.Invoke(kCall, 0.5f, [&] { ++calls; });
  host.Invoke(kOther, 0.5f, [&] { ++others; });
  EXPECT_TRUE(host.IsInvoking(kCall));
  host.CancelInvoke(kOther);
  EXPECT_FALSE(host.IsInvoking(kOther));
  // 0.45 s falls short of the 0.5 s delay and the next 0.1 s passes it, so the check doesn't hang
  // on one exact frame.
  test::Simulate(world, 0.45f);
  EXPECT_EQ(calls, 0);
  test::Simulate(world, 0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(others, 0);
  EXPECT_FALSE(host.IsInvoking(kCall));
  test::Simulate(world, 1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, InvokeWaitsWhileTimeScaleIsZero) {
  int calls = 0;
  host.Invoke(kCall, 0.2f, [&] { ++calls; });
  // A simulated second at scale zero adds no game time, so the full 0.2 s is still to wait once
  // the scale returns to 1.
  world.time().timeScale = 0;
  test::Simulate(world, 1.0f);
  EXPECT_EQ(calls, 0);
  world.time().timeScale = 1;
  test::Simulate(world, 0.25f);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, RepeatingInvokeKeepsItsRateUntilCancelled) {
  int calls = 0;
  host.InvokeRepeating(kCall, 0.0f, 0.25f, [&] { ++calls; });
  // 59 frames reach about 0.983 s, just short of a fifth call at 1.0 s.
  test::Frames(world, 59);
  EXPECT_EQ(calls, 4);  // at 0, 0.25, 0.5 and 0.75
  host.CancelInvoke();
  test::Simulate(world, 1.0f);
  EXPECT_EQ(calls, 4);
}

TEST_F(SchedulerTest, CallScheduledFromACallWaitsForTheNextFrameAndCancellingItselfIsSafe) {
  std::vector<long> frames;
  host.Invoke(kCall, 0.0f, [&] {
    frames.push_back(world.time().frameCount);
    // This cancels the name whose callback is running right now. The next statement still uses the
    // lambda's captures, so they must outlive the cancel.
    host.CancelInvoke(kCall);
    // A zero delay is due at once, yet it must not run in the same pass, or calls that reschedule
    // themselves could keep a frame from ending.
    host.Invoke(kOther, 0.0f, [&] { frames.push_back(world.time().frameCount); });
  });
  test::Frames(world, 3);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(SchedulerTest, SequenceRunsFirstStepInsideStartThenWaitsOnGameTime) {
  host.StartSequence(host.Steps("a", 0.5f));
  EXPECT_EQ(host.journal, (std::vector<std::string>{"a.1"}));
  test::Frames(world, 29);  // 0.483 s
  EXPECT_EQ(host.journal.size(), 1u);
  // The 30th frame reaches 0.5 s, and the wait ends in that very frame, not in the one after it.
  world.Frame(test::kFrame);  // 0.5 s
  EXPECT_EQ(host.journal.back(), "a.2");
  world.Frame(test::kFrame);
  EXPECT_EQ(host.journal.back(), "a.3");
  EXPECT_EQ(world.scheduler().RunningSequenceCount(), 0);
}

TEST_F(SchedulerTest, WaitZeroAndNextFrameResumeOnTheNextFrame) {
  // Even a zero wait suspends: the journal still has one entry until a frame has run.
  host.StartSequence(host.Steps("a", 0.0f));
  EXPECT_EQ(host.journal.size(), 1u);
  world.Frame(test::kFrame);
  EXPECT_EQ(host.journal.back(), "a.2");
  world.Frame(test::kFrame);
  EXPECT_EQ(host.journal.back(), "a.3");
}

TEST_F(SchedulerTest, RealtimeWaitIgnoresTheTimeScale) {
  world.time().timeScale = 0;
  host.StartSequence(host.RealtimeSteps(0.5f));
  test::Simulate(world, 0.45f);
  EXPECT_EQ(Count("real.2"), 0);
  test::Simulate(world, 0.1f);
  EXPECT_EQ(Count("real.2"), 1);
}

TEST_F(SchedulerTest, SequencesResumeInStartOrderAndStopAllEndsThem) {
  host.StartSequence(host.Steps("a", 0.1f));
  host.StartSequence(host.Steps("b", 0.1f));
  // The seventh frame would add a.3 and b.3, so stopping now must keep the journal at four
  // entries.
  test::Frames(world, 6);  // 0.1 s
  EXPECT_EQ(host.journal, (std::vector<std::string>{"a.1", "b.1", "a.2", "b.2"}));
  host.StopAllSequences();
  test::Simulate(world, 0.5f);
  EXPECT_EQ(host.journal.size(), 4u);
}

TEST_F(SchedulerTest, StoppingOneSequenceLeavesTheOthers) {
  const SequenceId a = host.StartSequence(host.Steps("a", 0.1f));
  host.StartSequence(host.Steps("b", 0.1f));
  host.StopSequence(a);
  test::Simulate(world, 0.5f);
  EXPECT_EQ(Count("a.2"), 0);
  EXPECT_EQ(Count("b.3"), 1);
}

TEST_F(SchedulerTest, SequenceStoppingItselfEndsAfterItsStep) {
  host.StartSequence(host.StopsItself());
  test::Frames(world, 3);
  EXPECT_EQ(host.journal, (std::vector<std::string>{"before"}));
  EXPECT_EQ(world.scheduler().RunningSequenceCount(), 0);
}

TEST_F(SchedulerTest, StoppedSequenceReleasesWhatItHeld) {
  auto held = std::make_shared<int>(7);
  std::weak_ptr<int> watch = held;
  struct Holder : Component {
    using Component::Component;
    Sequence Hold(std::shared_ptr<int> value) {
      co_await Wait(10.0f);
      *value = 0;
    }
  };
  Holder& holder = world.CreateObject("holder").AddComponent<Holder>();
  // Moving held into the parameter leaves the coroutine as the sole owner, so watch expires only
  // when the coroutine's frame is destroyed.
  holder.StartSequence(holder.Hold(std::move(held)));
  EXPECT_FALSE(watch.expired());
  // No world frame runs between the stop and the check, so the release has to happen inside the
  // stop itself.
  holder.StopAllSequences();
  EXPECT_TRUE(watch.expired());
}

TEST_F(SchedulerTest, DestroyingTheComponentEndsItsCallsAndSequences) {
  int calls = 0;
  host.Invoke(kCall, 0.1f, [&] { ++calls; });
  host.StartSequence(host.Steps("a", 0.1f));
  // From here on the test reads its own counter and the scheduler, not host, whose component has
  // been destroyed.
  world.Destroy(host.gameObject());
  test::Simulate(world, 0.5f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(world.scheduler().RunningSequenceCount(), 0);
}

TEST_F(SchedulerTest, DeactivatingTheObjectStopsSequencesButNotCalls) {
  int calls = 0;
  host.Invoke(kCall, 0.1f, [&] { ++calls; });
  host.StartSequence(host.Steps("a", 0.1f));
  host.gameObject().SetActive(false);
  test::Simulate(world, 0.5f);
  EXPECT_EQ(Count("a.2"), 0);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kf
