// The built program killed with SIGKILL at random moments: while `store set`
// writes (often on a first start, when the key and both files are new) and
// while `sim` plays and saves. After every kill both stores must open cleanly
// to a read-only look, and a value whose `store set` finished must be there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

extern char** environ;

namespace kf {

namespace {

using test::KerbfistProgram;
using test::ProgramRun;
using test::RunKerbfist;

// Starts the program with its output thrown away, kills it after `delay`;
// true when it had already finished with exit code 0.
bool RunAndKill(std::vector<std::string> arguments, std::chrono::microseconds delay) {
  arguments.insert(arguments.begin(), KerbfistProgram().string());
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return false;
  }
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Both stores open to a look without an error line, and nothing was moved aside.
void ExpectSound(const TempDataDirectory& temp) {
  const ProgramRun list = RunKerbfist("store list --data-dir " + temp.Path().string(), true);
  EXPECT_EQ(list.exitCode, 0) << list.output;
  EXPECT_EQ(list.output.find("kerbfist store:"), std::string::npos) << list.output;
  EXPECT_EQ(list.output.find("[ProtectedStore]"), std::string::npos) << list.output;
  EXPECT_EQ(list.output.find("[PlainStore]"), std::string::npos) << list.output;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
    EXPECT_EQ(name.find(".wrong-key-"), std::string::npos) << name;
  }
  std::error_code error;
  const auto keySize = std::filesystem::file_size(temp.Get().DeviceKeyFile(), error);
  if (!error) {
    EXPECT_EQ(keySize, 32u) << "a torn device key";
  }
}

// A few dozen rounds in the suite; KERBFIST_CRASH_ROUNDS=N multiplies them for a long soak.
int Rounds(int perRun) {
  const char* factor = std::getenv("KERBFIST_CRASH_ROUNDS");
  return factor && std::atoi(factor) > 0 ? perRun * std::atoi(factor) : perRun;
}

std::string ValueOf(const TempDataDirectory& temp, const std::string& key) {
  return RunKerbfist("store get " + key + " --data-dir " + temp.Path().string()).output;
}

class ProgramCrashTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(KerbfistProgram()))
      GTEST_SKIP() << "no kerbfist program at " << KerbfistProgram();
  }
  std::mt19937 random{std::random_device{}()};
  std::chrono::microseconds Somewhen(int maxMilliseconds) {
    return std::chrono::microseconds(
        std::uniform_int_distribution<int>(0, maxMilliseconds * 1000)(random));
  }
};

TEST_F(ProgramCrashTest, AKilledStoreSetLosesNoFinishedValueAndLeavesSoundFiles) {
  for (int round = 0; round < Rounds(24); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every third round is a first start: no key and no files yet.
    auto temp = std::make_unique<TempDataDirectory>();
    std::string before;
    if (round % 3 != 0) {
      RunKerbfist("store set OC 100 --data-dir " + temp->Path().string());
      before = "100\n";
    }
    const std::string value = std::to_string(200 + round);
    const bool finished = RunAndKill(
        {"store", "set", "OC", value, "--data-dir", temp->Path().string()}, Somewhen(150));
    ExpectSound(*temp);
    const std::string stored = ValueOf(*temp, "OC");
    if (finished)
      EXPECT_EQ(stored, value + "\n");
    else
      EXPECT_TRUE(stored == before || stored == value + "\n") << stored;
  }
}

TEST_F(ProgramCrashTest, AKilledSimLeavesBothStoresSound) {
  for (int round = 0; round < Rounds(12); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDataDirectory temp;
    RunKerbfist("store set OC 100 --data-dir " + temp.Path().string());
    RunAndKill({"sim", "--levels", "1-2", "--seed", std::to_string(round), "--data-dir",
                temp.Path().string()},
               Somewhen(1500));
    ExpectSound(temp);
  }
}

}  // namespace
}  // namespace kf
