// The `kerbfist store` command as designers and support run it: on a data
// directory of its own, through the built program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf {

using test::KerbfistProgram;
using test::ProgramRun;
using test::RunCommand;
using test::RunKerbfist;
using test::RunKerbfistApart;

// Each call of the program is a process of its own, so a value that one command sets and another
// reads has gone through the files in the test's directory.
class StoreCommandTest : public testing::Test {
 protected:
  // Skipping in SetUp also keeps the test's body from running, so a build without the program
  // reports skipped tests and not a row of failures.
  void SetUp() override {
    if (!std::filesystem::exists(KerbfistProgram()))
      GTEST_SKIP() << "no kerbfist program at " << KerbfistProgram();
  }
  ProgramRun Store(const std::string& arguments) {
    return RunKerbfist("store " + arguments + " --data-dir " + temp.Path().string());
  }
  // Only the names directly in the folder are collected, not the contents. Two sets taken before
  // and after a command differ if a file was created, removed or renamed, in whatever order the
  // directory lists them.
  std::set<std::string> FolderNames() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }
  TempDataDirectory temp;
};

TEST_F(StoreCommandTest, AFreshDataDirectoryListsOnlyTheHeader) {
  const ProgramRun run = Store("list");
  EXPECT_EQ(run.exitCode, 0);
  // The exact text is compared, spaces included, so a change to the column widths has to be made
  // here too.
  EXPECT_EQ(run.output, "STORE      KEY                      TYPE   VALUE\n");
}

TEST_F(StoreCommandTest, AValueSetIsReadBackFromTheStoreThatOwnsIt) {
  // No store is named: OC is a known key and goes to the protected store, lastimePlay to the plain
  // one, as the list shows further down.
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
  // The entries run in order on one store that starts empty. `get OC` comes after several refused
  // `set OC` lines, so it would succeed if any of them had written a value.
  const char* refused[] = {
      "set OC abc --int",              // not an integer
      "set OC 1.5 --float",            // OC holds integers
      "set OC 99999999999 --int",      // beyond 32 bits
      "set OC ' 5' --int",             // not the whole text a number
      "set OC 5x --int",               // not the whole text a number
      "set OC 0x10 --int",             // not a decimal number
      "set odd 1e39 --float --plain",  // beyond a float
      "set odd nan --float --plain",   // not a number the game can use
      "set odd inf --float --plain",   // not a number the game can use
      "set someday 1 --int",           // unknown key without a store
      "set best_level 1 --protected",  // belongs to the plain store
      "get OC",                        // nothing stored yet
      "set '' 5 --plain",              // an empty key
      "set '' 5 --protected",          // an empty key
      "get ''",                        // an empty key
  };
  for (const char* arguments : refused) EXPECT_EQ(Store(arguments).exitCode, 1) << arguments;
  EXPECT_EQ(Store("list").output, "STORE      KEY                      TYPE   VALUE\n");
  // Folders can't be created under /proc, even by root, so this path fails for every user.
  EXPECT_EQ(RunKerbfist("store list --data-dir /proc/kerbfist-nowhere").exitCode, 1);
}

TEST_F(StoreCommandTest, AValueTheGameWouldNotReadIsRefusedNamingTheRangeUnlessForced) {
  struct Case {
    const char* key;
    const char* value;
    const char* range;
  };
  // Values just outside a range are tried on both sides where it has two ends, such as -1 and 6
  // for countAds, whose range is 0 to 5.
  const Case refused[] = {
      {"DIFF", "7", "(0 to 3)"},         {"DIFF", "-1", "(0 to 3)"},
      {"CityLVLh", "500", "(0 to 193)"}, {"CityLVL", "194", "(0 to 193)"},
      {"OC", "-5", "(0 or more)"},       {"TutorialInd", "-1", "(0 or more)"},
      {"Dj", "2", "(0 to 1)"},           {"So", "3", "(0 to 1)"},
      {"countAds", "6", "(0 to 5)"},     {"countAds", "-1", "(0 to 5)"},
      {"0.ChHUC", "-1", "(0 or more)"},
  };
  for (const Case& bad : refused) {
    SCOPED_TRACE(std::string(bad.key) + " " + bad.value);
    const ProgramRun run = RunKerbfist(std::string("store set ") + bad.key + " " + bad.value +
                                           " --data-dir " + temp.Path().string(),
                                       true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(bad.range), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--force"), std::string::npos) << run.output;
    // Only the refused value is ruled out, because the store may already hold another one: when
    // DIFF -1 is tried, the forced 7 from the case before is still there.
    EXPECT_NE(Store(std::string("get ") + bad.key).output, std::string(bad.value) + "\n")
        << "refused, yet written";
    // The same value goes in once --force is given, and it is read back unchanged, not moved into
    // the range.
    EXPECT_EQ(Store(std::string("set ") + bad.key + " " + bad.value + " --force").exitCode, 0);
    EXPECT_EQ(Store(std::string("get ") + bad.key).output, std::string(bad.value) + "\n");
  }
  // The ends of each range are values the game reads as they are.
  for (const char* edge :
       {"DIFF 0", "DIFF 3", "CityLVLi 193", "OC 0", "OC 2147483647", "countAds 0", "countAds 5"})
    EXPECT_EQ(Store(std::string("set ") + edge).exitCode, 0) << edge;
}

TEST_F(StoreCommandTest, AnEmptyKeyIsRefusedByName) {
  // Stderr is captured apart so that the whole message can be compared, not just searched for a
  // part of it.
  const ProgramRun run =
      RunKerbfistApart("store set '' 5 --plain --data-dir " + temp.Path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "kerbfist store: the key is empty\n");
}

TEST_F(StoreCommandTest, ReadOnlyCommandsOnAnAbsentFolderFailAndCreateNothing) {
  // The parent folder exists and can be written to, so a command that creates missing folders
  // would succeed in making this one and be caught.
  const auto absent = temp.Path() / "absent";
  for (const char* command : {"list", "get OC"}) {
    const ProgramRun run =
        RunKerbfistApart(std::string("store ") + command + " --data-dir " + absent.string());
    EXPECT_EQ(run.exitCode, 1) << command;
    EXPECT_NE(run.errors.find(absent.string() + " does not exist"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(std::filesystem::exists(absent)) << command;
  }
}

TEST_F(StoreCommandTest, ReadOnlyCommandsOnDamagedFilesFailAndMoveNothingAside) {
  Store("set OC 250");
  Store("set best_level 3");
  // The new key has 32 bytes but is not the one the values were stored under, so the commands meet
  // a key they can read that opens nothing.
  WriteFile(temp.Get().DeviceKeyFile(), std::string(32, 'k'));  // a replaced key
  // Taken after the key was replaced, so it describes the damaged folder that both commands must
  // leave as it is.
  const auto before = FolderNames();
  for (const char* command : {"list", "get OC"}) {
    const ProgramRun run =
        RunKerbfistApart(std::string("store ") + command + " --data-dir " + temp.Path().string());
    EXPECT_EQ(run.exitCode, 1) << command;
    EXPECT_NE(run.errors.find("opens none of the values"), std::string::npos) << run.errors;
    EXPECT_EQ(FolderNames(), before) << command;
  }
}

// Root reads any file, so the unreadable key is shown to an unprivileged user.
TEST_F(StoreCommandTest, AnUnreadableKeyStopsEveryCommandAndNothingIsMovedOrCreated) {
  Store("set OC 250");
  // Mode 0 takes the read permission from the owner as well, which is enough when the test doesn't
  // run as root.
  ASSERT_EQ(chmod(temp.Get().DeviceKeyFile().c_str(), 0), 0);
  std::string asUser;
  if (geteuid() == 0) {
    if (!std::filesystem::exists("/usr/bin/setpriv")) GTEST_SKIP() << "root without setpriv";
    // The supplementary groups are cleared too, so no membership left over from root can give
    // access to the key.
    asUser = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
    // The unprivileged user could create files here, so the test shows it does not.
    std::filesystem::permissions(temp.Path(), std::filesystem::perms::all);
  }
  const auto before = FolderNames();
  // best_level belongs to the plain store, yet setting it must fail as well: the unreadable key
  // stops commands for either store.
  for (const char* command : {"list", "get OC", "set OC 5", "set best_level 4"}) {
    const ProgramRun run = RunCommand(asUser + KerbfistProgram().string() + " store " + command +
                                      " --data-dir " + temp.Path().string() + " 2>&1");
    EXPECT_EQ(run.exitCode, 1) << command;
    EXPECT_NE(run.output.find("cannot be read: Permission denied"), std::string::npos)
        << run.output;
    EXPECT_EQ(FolderNames(), before) << command;
  }
  // With the permission back, the old value must still open, which shows that the failed commands,
  // `set OC 5` among them, changed nothing.
  ASSERT_EQ(chmod(temp.Get().DeviceKeyFile().c_str(), 0600), 0);
  EXPECT_EQ(Store("get OC").output, "250\n");
}

TEST_F(StoreCommandTest, ResetMovesBothFilesAsideOnlyWhenConfirmed) {
  Store("set OC 250");
  Store("set best_level 3");
  // Input from /dev/null ends at once, so the command gets no confirmation. It must take that as a
  // refusal, and the value is still there afterwards.
  EXPECT_EQ(RunKerbfist("store reset --data-dir " + temp.Path().string() + " < /dev/null").exitCode,
            1);
  EXPECT_EQ(Store("get OC").output, "250\n");
  EXPECT_EQ(Store("reset --yes").exitCode, 0);
  // Exactly one moved file is expected for each store, so the refused reset before must not have
  // left one either.
  EXPECT_EQ(temp.MovedAside(temp.Get().ProtectedStoreFile(), "reset").size(), 1u);
  EXPECT_EQ(temp.MovedAside(temp.Get().PlainStoreFile(), "reset").size(), 1u);
  EXPECT_EQ(Store("get OC").exitCode, 1);
}

}  // namespace kf
