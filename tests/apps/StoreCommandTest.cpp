// The `kerbfist store` command as designers and support run it: on a data
// directory of its own, through the built program.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf {

using test::KerbfistProgram;
using test::ProgramRun;
using test::RunKerbfist;

class StoreCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(KerbfistProgram()))
      GTEST_SKIP() << "no kerbfist program at " << KerbfistProgram();
  }
  ProgramRun Store(const std::string& arguments) {
    return RunKerbfist("store " + arguments + " --data-dir " + temp.Path().string());
  }
  TempDataDirectory temp;
};

TEST_F(StoreCommandTest, AFreshDataDirectoryListsOnlyTheHeader) {
  const ProgramRun run = Store("list");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "STORE      KEY                      TYPE   VALUE\n");
}

TEST_F(StoreCommandTest, AValueSetIsReadBackFromTheStoreThatOwnsIt) {
  EXPECT_EQ(Store("set OC 250 --int").exitCode, 0);
  const ProgramRun get = Store("get OC");
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.output, "250\n");
  EXPECT_EQ(Store("set lastimePlay 2026-12-23").exitCode, 0);
  const ProgramRun list = Store("list");
  EXPECT_NE(list.output.find("protected  OC                       int    250\n"),
            std::string::npos);
  EXPECT_NE(list.output.find("plain      lastimePlay              text   2026-12-23\n"),
            std::string::npos);
}

TEST_F(StoreCommandTest, BadRequestsFailWithoutWriting) {
  const char* refused[] = {
      "set OC abc --int",              // not an integer
      "set OC 1.5 --float",            // OC holds integers
      "set OC 99999999999 --int",      // beyond 32 bits
      "set someday 1 --int",           // unknown key without a store
      "set best_level 1 --protected",  // belongs to the plain store
      "get OC",                        // nothing stored yet
  };
  for (const char* arguments : refused) EXPECT_EQ(Store(arguments).exitCode, 1) << arguments;
  EXPECT_EQ(Store("list").output, "STORE      KEY                      TYPE   VALUE\n");
  EXPECT_EQ(RunKerbfist("store list --data-dir /proc/kerbfist-nowhere").exitCode, 1);
}

TEST_F(StoreCommandTest, ResetMovesBothFilesAsideOnlyWhenConfirmed) {
  Store("set OC 250");
  Store("set best_level 3");
  EXPECT_EQ(RunKerbfist("store reset --data-dir " + temp.Path().string() + " < /dev/null").exitCode,
            1);
  EXPECT_EQ(Store("get OC").output, "250\n");
  EXPECT_EQ(Store("reset --yes").exitCode, 0);
  EXPECT_EQ(temp.MovedAside(temp.Get().ProtectedStoreFile(), "reset").size(), 1u);
  EXPECT_EQ(temp.MovedAside(temp.Get().PlainStoreFile(), "reset").size(), 1u);
  EXPECT_EQ(Store("get OC").exitCode, 1);
}

}  // namespace kf
