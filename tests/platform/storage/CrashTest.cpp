// A child process writes values and is killed with SIGKILL at random moments.
// Every write the child saw return must be there after reopening, and both
// files must open cleanly (no error line, nothing moved aside).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {

namespace {

// A report from the child: which value's write returned.
struct WriteReport {
  std::int32_t round;
  std::int32_t index;
  bool plain;  // plain store after Save, else protected store after its write
};

std::string KeyOf(const WriteReport& report) {
  return fmt::format("{}{}_{}", report.plain ? 'q' : 'p', report.round, report.index);
}

[[noreturn]] void WriteUntilKilled(const DataDirectory& directory, int round, int reportPipe) {
  auto protectedStore = ProtectedStore::Open(directory);
  auto plain = PlainStore::Open(directory.PlainStoreFile());
  for (std::int32_t i = 0;; ++i) {
    WriteReport report{round, i, false};
    if (protectedStore->SetInt(KeyOf(report), i * 7))
      if (write(reportPipe, &report, sizeof report) != sizeof report) _exit(2);
    report.plain = true;
    plain->SetInt(KeyOf(report), i * 7);
    plain->SetString("text" + std::to_string(i % 5),
                     std::string(static_cast<size_t>(i % 300), 'x'));
    if (plain->Save())
      if (write(reportPipe, &report, sizeof report) != sizeof report) _exit(2);
  }
}

}  // namespace

TEST(StorageCrash, EveryReturnedWriteSurvivesSigkill) {
  Log::SetStderrEnabled(false);
  TempDataDirectory temp;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::vector<WriteReport> returned;

  for (int round = 0; round < 8; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(temp.Get(), round, fds[1]);
    }
    close(fds[1]);
    const int reportsBeforeKill = std::uniform_int_distribution<int>(1, 60)(random);
    WriteReport report{};
    for (int got = 0;
         got < reportsBeforeKill && read(fds[0], &report, sizeof report) == sizeof report; ++got)
      returned.push_back(report);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended by itself: " << status;
    // Reports written before the kill are still in the pipe.
    while (read(fds[0], &report, sizeof report) == sizeof report) returned.push_back(report);
    close(fds[0]);
  }

  LogCapture log;
  auto protectedStore = ProtectedStore::Open(temp.Get());
  auto plain = PlainStore::Open(temp.Get().PlainStoreFile());
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_TRUE(temp.MovedAside(temp.Get().ProtectedStoreFile(), "damaged").empty());
  EXPECT_TRUE(temp.MovedAside(temp.Get().PlainStoreFile(), "damaged").empty());
  ASSERT_FALSE(returned.empty());
  for (const WriteReport& written : returned) {
    const std::string key = KeyOf(written);
    const int value = written.plain ? plain->GetInt(key, -1) : protectedStore->GetInt(key, -1);
    EXPECT_EQ(value, written.index * 7) << key;
  }
  Log::SetStderrEnabled(true);
}

}  // namespace kf
