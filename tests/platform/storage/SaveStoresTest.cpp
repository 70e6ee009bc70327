// Both stores of one data folder: what their files look like on disk, and what
// opening them only to look leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>

#include "platform/core/Log.h"
#include "platform/storage/SaveStores.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {

namespace {

// Every file of the folder with its content, to show that nothing changed.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  // Keyed by file name, so the order in which the directory is listed does not matter and two
  // snapshots compare with ==. An added, removed, renamed or changed file makes them differ.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

}  // namespace

class SaveStoresTest : public testing::Test {
 protected:
  void SetUp() override { Log::SetStderrEnabled(false); }
  void TearDown() override { Log::SetStderrEnabled(true); }
  // Puts one value into each store. Both close when the function returns, before a test touches
  // their files.
  void Fill() {
    SaveStores stores = SaveStores::Open(temp.Get());
    stores.protectedStore->SetInt("OC", 250);
    stores.plain->SetInt("best_level", 3);
  }
  TempDataDirectory temp;
};

TEST_F(SaveStoresTest, EveryFileOfTheDataFolderIsPrivate) {
  // With this mask a file created with 0666 ends up as 0644, so a result of 0600 cannot be owed to
  // the environment. The mask belongs to the whole process, hence the old one is put back at the
  // end.
  const mode_t previous = umask(022);
  {
    SaveStores stores = SaveStores::Open(temp.Get());
    stores.protectedStore->SetInt("OC", 250);
    stores.plain->SetInt("best_level", 3);
    stores.plain->Save();
    // The journals exist while the stores are open.
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
      struct stat info {};
      ASSERT_EQ(stat(entry.path().c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
    }
  }
  umask(previous);
}

TEST_F(SaveStoresTest, ADatabaseCopiedWithWiderPermissionsIsMadePrivateAgain) {
  Fill();
  for (const auto& file : {temp.Get().PlainStoreFile(), temp.Get().ProtectedStoreFile()}) {
    // Each pass widens one of the two databases, so both are shown to be narrowed on their own
    // account.
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    // The result is dropped at once: opening alone has to repair the mode, without any write.
    SaveStores::Open(temp.Get());
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
  }
}

TEST_F(SaveStoresTest, AnEmptyDatabaseFileIsReportedOnce) {
  for (const auto& file : {temp.Get().PlainStoreFile(), temp.Get().ProtectedStoreFile()}) {
    SCOPED_TRACE(file.string());
    Fill();
    // Clears journals of the earlier content, so that the empty file stands alone. The call
    // returns false instead of failing when a journal is already gone.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    WriteFile(file, "");
    {
      LogCapture log;
      SaveStores stores = SaveStores::Open(temp.Get());
      // Comparing the whole list also shows that the other store, which is intact, reports
      // nothing.
      EXPECT_EQ(
          log.Errors(),
          std::vector<std::string>{
              "[" +
              std::string(file == temp.Get().PlainStoreFile() ? "PlainStore" : "ProtectedStore") +
              "] " + file.string() + " is empty (0 bytes) — starting with defaults"});
    }
    // The first opening has to leave a usable database behind, or the same line would appear at
    // each start.
    LogCapture log;
    SaveStores::Open(temp.Get());
    // The streamed text is evaluated only when the check fails, and then the list has at least one
    // entry, so index 0 is valid.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
  }
}

TEST_F(SaveStoresTest, OpeningToLookAtAnAbsentFolderCreatesNothing) {
  const DataDirectory absent{temp.Path() / "absent"};
  LogCapture log;
  EXPECT_FALSE(SaveStores::OpenForReading(absent));
  // Opening for reading must not create the folder it was asked to look at.
  EXPECT_FALSE(std::filesystem::exists(absent.path));
  EXPECT_TRUE(log.ContainsError(absent.path.string() + " does not exist"));
}

TEST_F(SaveStoresTest, OpeningToLookAtAFileInPlaceOfTheFolderSaysSoAndLeavesItAlone) {
  const DataDirectory file{temp.Path() / "saves.txt"};
  WriteFile(file.path, "not a folder");
  LogCapture log;
  EXPECT_FALSE(SaveStores::OpenForReading(file));
  EXPECT_TRUE(std::filesystem::is_regular_file(file.path));
  EXPECT_TRUE(log.ContainsError(file.path.string() + " is a file, not a folder"));
}

TEST_F(SaveStoresTest, OpeningToLookAtAFreshFolderCreatesNothingAndReadsEmpty) {
  auto stores = SaveStores::OpenForReading(temp.Get());
  ASSERT_TRUE(stores);
  EXPECT_TRUE(stores->protectedStore->Entries().empty());
  EXPECT_TRUE(stores->plain->Entries().empty());
  // Closes the stores first, so that anything left behind by closing would be in the snapshot too.
  stores.reset();
  EXPECT_TRUE(Snapshot(temp.Path()).empty());
}

TEST_F(SaveStoresTest, OpeningToLookAtDamagedFilesFailsAndMovesNothing) {
  // One way to spoil a filled folder: `what` names it in failure output, `apply` does the damage,
  // and `error` is a piece of the line expected in the log.
  struct Damage {
    const char* what;
    std::function<void(const DataDirectory&)> apply;
    const char* error;
  };
  // Each entry spoils a single file and leaves the rest valid, so one bad store is enough to fail
  // the whole opening. The replaced key has the full 32 bytes, so it reaches the check against the
  // stored values, which the short one does not.
  const Damage damages[] = {
      {"plain store not a database",
       [](const DataDirectory& d) { WriteFile(d.PlainStoreFile(), "no database here"); },
       "is not a valid database"},
      {"protected store empty",
       [](const DataDirectory& d) { WriteFile(d.ProtectedStoreFile(), ""); }, "is empty (0 bytes)"},
      {"key missing", [](const DataDirectory& d) { std::filesystem::remove(d.DeviceKeyFile()); },
       "is missing"},
      {"key too short", [](const DataDirectory& d) { WriteFile(d.DeviceKeyFile(), "short"); },
       "has the wrong length"},
      {"key replaced",
       [](const DataDirectory& d) { WriteFile(d.DeviceKeyFile(), std::string(32, 'k')); },
       "opens none of the values"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // A new folder for each case keeps the damage from adding up.
    TempDataDirectory folder;
    {
      SaveStores stores = SaveStores::Open(folder.Get());
      stores.protectedStore->SetInt("OC", 250);
      stores.plain->SetInt("best_level", 3);
    }
    for (const char* journal : {"-wal", "-shm"}) {
      std::filesystem::remove(folder.Get().PlainStoreFile().string() + journal);
      std::filesystem::remove(folder.Get().ProtectedStoreFile().string() + journal);
    }
    damage.apply(folder.Get());
    // Taken after the damage and before opening. A copy moved aside, a new key or a leftover
    // journal would show up as an extra name.
    const auto before = Snapshot(folder.Path());
    LogCapture log;
    EXPECT_FALSE(SaveStores::OpenForReading(folder.Get()));
    // The message falls back to an empty text, because a failure with no error logged would
    // otherwise index an empty list.
    EXPECT_TRUE(log.ContainsError(damage.error)) << (log.Errors().empty() ? "" : log.Errors()[0]);
    EXPECT_EQ(Snapshot(folder.Path()), before);
  }
}

}  // namespace kf
