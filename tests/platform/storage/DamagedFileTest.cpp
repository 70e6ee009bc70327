// A save file that is not a database is moved aside with an error line, the
// store starts empty, and the other store keeps everything it had.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {

// Every test starts from two sound files with one known value each, OC in the protected store and
// best_level in the plain one. Both stores are closed again when SetUp ends, so a test can spoil
// or edit the files before opening them itself.
class DamagedFileTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderrEnabled(false);
    ProtectedStore::Open(temp.Get())->SetInt("OC", 250);
    auto plain = PlainStore::Open(temp.Get().PlainStoreFile());
    // No Save is needed, as the plain store writes what is pending when it is destroyed at the end
    // of SetUp.
    plain->SetInt("best_level", 7);
  }
  void TearDown() override { Log::SetStderrEnabled(true); }
  TempDataDirectory temp;
};

TEST_F(DamagedFileTest, ADamagedPlainFileIsMovedAsideAndTheProtectedStoreKeepsItsValues) {
  const std::string garbage = "this is no database, just some bytes of a broken write";
  WriteFile(temp.Get().PlainStoreFile(), garbage);
  LogCapture log;
  auto plain = PlainStore::Open(temp.Get().PlainStoreFile());
  // Opened while the log is still being captured, so the single error expected below also shows
  // that the sound store had nothing to complain about.
  auto protectedStore = ProtectedStore::Open(temp.Get());

  const auto moved = temp.MovedAside(temp.Get().PlainStoreFile(), "damaged");
  ASSERT_EQ(moved.size(), 1u);
  // The damaged file is kept byte for byte, not emptied or repaired.
  EXPECT_EQ(ReadFile(moved[0]), garbage);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0],
            "[PlainStore] " + temp.Get().PlainStoreFile().string() +
                " is not a valid database (file is not a database) — moved aside to " +
                moved[0].string() + "; starting with defaults");
  EXPECT_FALSE(plain->HasKey("best_level"));
  EXPECT_EQ(protectedStore->GetInt("OC"), 250);
  // A new database now stands at the old path, and it must take writes like any other.
  plain->SetInt("best_level", 1);
  EXPECT_TRUE(plain->Save());
}

TEST_F(DamagedFileTest, ADamagedProtectedFileIsMovedAsideAndThePlainStoreKeepsItsValues) {
  // Keep the header, spoil the pages after it.
  std::filesystem::remove(temp.Get().ProtectedStoreFile().string() + "-wal");
  // SQLite can keep committed pages in the -wal file and would read them from there, so leaving
  // the side files could hide the damage made below.
  std::filesystem::remove(temp.Get().ProtectedStoreFile().string() + "-shm");
  WriteFile(temp.Get().ProtectedStoreFile(), "SQLite format 3" + std::string(200, '\x7f'));
  LogCapture log;
  auto protectedStore = ProtectedStore::Open(temp.Get());
  auto plain = PlainStore::Open(temp.Get().PlainStoreFile());

  EXPECT_EQ(temp.MovedAside(temp.Get().ProtectedStoreFile(), "damaged").size(), 1u);
  ASSERT_EQ(log.Errors().size(), 1u);
  // Only the start of the line is compared, because SQLite's own reason follows it.
  EXPECT_NE(log.Errors()[0].find("[ProtectedStore] " + temp.Get().ProtectedStoreFile().string() +
                                 " is not a valid database"),
            std::string::npos);
  EXPECT_FALSE(protectedStore->HasKey("OC"));
  EXPECT_TRUE(protectedStore->SetInt("OC", 1));
  EXPECT_EQ(plain->GetInt("best_level"), 7);
}

TEST_F(DamagedFileTest, ADatabaseWithSomeoneElsesTableIsMovedAside) {
  const auto other = temp.Path() / "other.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  // A sound database with a table of the expected name but other columns, so neither opening it
  // nor finding kv is enough to accept it.
  sqlite3_exec(db, "CREATE TABLE kv (name TEXT, score REAL)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  LogCapture log;
  auto plain = PlainStore::Open(other);
  // The store goes on with a fresh file at the same path rather than only in memory.
  EXPECT_TRUE(plain->IsPersistent());
  EXPECT_EQ(temp.MovedAside(other, "damaged").size(), 1u);
  EXPECT_TRUE(log.ContainsError("is not a valid database (unexpected table"));
}

// A row that the game never writes: its key stored as bytes rather than text.
TEST_F(DamagedFileTest, AnEntryWhoseKeyIsNoTextIsSkippedByNameAndTheRestRead) {
  for (const auto& file : {temp.Get().PlainStoreFile(), temp.Get().ProtectedStoreFile()}) {
    SCOPED_TRACE(file.string());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The x'' literal makes the key a blob. SQLite lets a column hold other types than the one
    // declared, so the insert succeeds and the stores meet the row when they next open.
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES (x'4f43', 0, 5)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  LogCapture log;
  auto plain = PlainStore::Open(temp.Get().PlainStoreFile());
  auto protectedStore = ProtectedStore::Open(temp.Get());
  EXPECT_EQ(plain->GetInt("best_level"), 7);
  EXPECT_EQ(protectedStore->GetInt("OC"), 250);
  // One line per store, each counting its own skipped entry. A single odd row is no reason to move
  // the file aside.
  EXPECT_EQ(log.Errors().size(), 2u);
  for (const auto& file : {temp.Get().PlainStoreFile(), temp.Get().ProtectedStoreFile()})
    EXPECT_TRUE(log.ContainsError(file.string() + ": 1 entry whose key is not text is skipped"));
  EXPECT_TRUE(temp.MovedAside(temp.Get().ProtectedStoreFile(), "damaged").empty());
}

}  // namespace kf
