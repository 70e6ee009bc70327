/*
 * Exercises ProtectedStore against real files in a temporary folder. The usual path is to write
 * values through one store, let it close, change the database or the key file behind its back,
 * then open again and compare values, error lines and leftover files. Three outcomes are told
 * apart: a single bad value reads as absent, a store and key that do not match are moved aside,
 * and a file that cannot be used at all leaves the store working in memory. The helpers go through
 * sqlite3 directly, so that edits bypass the store's own sealing. Closing the store before
 * touching its files matters, which is why many tests use inner scopes.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {

namespace {

// Direct access to the file, as someone editing it by hand would have.
void ExecuteSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  // On success the pointer is still null, and sqlite3_free accepts null, so no branch is needed.
  sqlite3_free(error);
  sqlite3_close(db);
}

// One changed bit in the sealed value, as a hand edit of the balance would make.
void FlipLastByte(const std::filesystem::path& file, const std::string& key) {
  // Reads the blob, changes it in memory and writes it back with a second statement. The key must
  // already have a row with a non-empty value: the step expects SQLITE_ROW, and back() needs at
  // least one byte.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
  sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
  const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(select, 0));
  // The blob pointer belongs to the statement and dies with sqlite3_finalize, so the bytes are
  // copied out first.
  std::vector<unsigned char> blob(bytes, bytes + sqlite3_column_bytes(select, 0));
  sqlite3_finalize(select);
  // XOR with 1 turns 0x40 into 0x41 and keeps the length, so a rejection comes from the content
  // and not from the size. A second call would restore the value.
  blob.back() ^= 1;
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(db, "UPDATE kv SET value = ?1 WHERE key = ?2", -1, &update, nullptr);
  sqlite3_bind_blob(update, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(update, 2, key.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
  sqlite3_finalize(update);
  sqlite3_close(db);
}

// Asks the database whether a row exists, whatever the store thinks of its value. An aggregate
// without GROUP BY yields exactly one row, so one step is enough and an absent key gives 0.
int RowCount(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM kv WHERE key = ?1", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(statement);
  const int count = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

}  // namespace

// The fixture silences stderr because the tests provoke errors on purpose. The switch is static
// state of Log, so TearDown has to turn it back on for the tests that follow.
class ProtectedStoreTest : public testing::Test {
 protected:
  void SetUp() override { Log::SetStderrEnabled(false); }
  void TearDown() override { Log::SetStderrEnabled(true); }
  // Gives a new store over the same folder. When a caller drops the result, the store closes at
  // the end of that statement, so the next call has to read the files again.
  std::unique_ptr<ProtectedStore> Reopen() { return ProtectedStore::Open(temp.Get()); }
  // GoogleTest builds a new fixture for each test, so no test sees another's files.
  TempDataDirectory temp;
};

// Nothing is called between the setters and the closing brace, so the values must reach the file
// without an explicit save. The float is -1.25, which binary floating point holds exactly, so
// plain equality is right.
TEST_F(ProtectedStoreTest, ValuesOfEveryTypeSurviveReopeningWithoutASave) {
  {
    auto store = Reopen();
    EXPECT_TRUE(store->SetInt("OC", 250));
    EXPECT_TRUE(store->SetFloat("f", -1.25f));
    EXPECT_TRUE(store->SetString("s", "Kerbfist"));
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetInt("OC"), 250);
  EXPECT_EQ(store->GetFloat("f"), -1.25f);
  EXPECT_EQ(store->GetString("s"), "Kerbfist");
  EXPECT_FALSE(store->HasKey("DIFF"));
  // The 9 can only come from the caller's fallback, since the key was never written.
  EXPECT_EQ(store->GetInt("DIFF", 9), 9);
}

TEST_F(ProtectedStoreTest, TextsOfEveryLengthReadBackWholeAndKeepReadingTheSame) {
  std::vector<std::string> texts;
  // The lengths include zero and step across 32 one by one (31, 32, 33). Each text repeats its own
  // letter, 'a' for the first and 'i' for the ninth, so a mix-up between keys shows as well.
  for (const std::size_t length : {0, 1, 15, 30, 31, 32, 33, 64, 300})
    texts.push_back(std::string(length, static_cast<char>('a' + texts.size())));
  {
    auto store = Reopen();
    for (std::size_t i = 0; i < texts.size(); ++i)
      EXPECT_TRUE(store->SetString("t" + std::to_string(i), texts[i]));
    EXPECT_TRUE(store->SetInt("OC", -7));
  }
  auto store = Reopen();
  // The second round shows that reading a value does not alter what the store hands out next.
  for (int read = 0; read < 2; ++read) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      EXPECT_EQ(store->GetString("t" + std::to_string(i)), texts[i]) << texts[i].size();
    EXPECT_EQ(store->GetInt("OC"), -7);
  }
}

TEST_F(ProtectedStoreTest, TheFileHoldsNoValueInPlainFormAndTheKeyFileIsPrivate) {
  // The temporary store is gone at the end of this statement, so the loop below looks at the files
  // as a closed store leaves them, the key file included.
  Reopen()->SetString("s", "PLAINWORD-PLAINWORD");
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
    EXPECT_EQ(ReadFile(entry.path()).find("PLAINWORD"), std::string::npos) << entry.path();
  struct stat info {};
  ASSERT_EQ(stat(temp.Get().DeviceKeyFile().c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries and leaves just the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
}

TEST_F(ProtectedStoreTest, AKeyFileReadableByOthersIsMadePrivateAndStillServes) {
  Reopen()->SetInt("OC", 250);
  // 0644 lets group and others read the key. The next opening has to narrow the mode again and
  // still use the same key, otherwise 250 would not come back.
  ASSERT_EQ(chmod(temp.Get().DeviceKeyFile().c_str(), 0644), 0);
  EXPECT_EQ(Reopen()->GetInt("OC"), 250);
  struct stat info {};
  ASSERT_EQ(stat(temp.Get().DeviceKeyFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Damage to one value must not cost the others: DIFF still reads as 2, and the error list holds
// exactly one line, for OC.
TEST_F(ProtectedStoreTest, ATamperedValueReadsAsAbsentAndStaysUntilWrittenAgain) {
  {
    auto store = Reopen();
    store->SetInt("OC", 250);
    store->SetInt("DIFF", 2);
  }
  FlipLastByte(temp.Get().ProtectedStoreFile(), "OC");
  {
    LogCapture log;
    auto store = Reopen();
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{
                  "[ProtectedStore] value of key OC failed authentication — read as absent"});
    EXPECT_FALSE(store->HasKey("OC"));
    EXPECT_EQ(store->GetInt("DIFF"), 2);
  }
  // The rejected row is still in the file: opening reports it but does not delete it.
  EXPECT_EQ(RowCount(temp.Get().ProtectedStoreFile(), "OC"), 1);
  // A normal write replaces the damaged value, after which opening logs no error.
  Reopen()->SetInt("OC", 10);
  LogCapture log;
  EXPECT_EQ(Reopen()->GetInt("OC"), 10);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ProtectedStoreTest, AValueMovedUnderAnotherKeyOrToAnotherDeviceDoesNotOpen) {
  {
    auto store = Reopen();
    store->SetInt("OC", 99999);
    store->SetInt("TutorialInd", 1);
  }
  // The copied bytes are a genuine sealed value, intact in every bit. That TutorialInd rejects
  // them shows that a value is bound to the key name it was sealed under.
  ExecuteSql(
      temp.Get().ProtectedStoreFile(),
      "UPDATE kv SET value = (SELECT value FROM kv WHERE key = 'OC') WHERE key = 'TutorialInd'");
  {
    LogCapture log;
    auto store = Reopen();
    EXPECT_FALSE(store->HasKey("TutorialInd"));
    EXPECT_TRUE(log.ContainsError("value of key TutorialInd failed authentication"));
  }
  TempDataDirectory otherDevice;
  // Writing one value gives the other folder a device key of its own before its database is
  // replaced, so the failure is a wrong key and not a missing one.
  ProtectedStore::Open(otherDevice.Get())->SetInt("x", 1);
  std::filesystem::copy_file(temp.Get().ProtectedStoreFile(),
                             otherDevice.Get().ProtectedStoreFile(),
                             std::filesystem::copy_options::overwrite_existing);
  LogCapture log;
  auto copied = ProtectedStore::Open(otherDevice.Get());
  EXPECT_TRUE(copied->Entries().empty());
  EXPECT_TRUE(log.ContainsError("opens none of the values in"));
}

TEST_F(ProtectedStoreTest, AReplacedKeyMovesStoreAndKeyAsideAsAPairThatCanBePutBack) {
  Reopen()->SetInt("OC", 250);
  const std::string rightKey = ReadFile(temp.Get().DeviceKeyFile());
  // It has the 32 bytes of a real key, so it gets past the length check and fails only when the
  // values are opened.
  const std::string replacedKey(32, 'k');
  WriteFile(temp.Get().DeviceKeyFile(), replacedKey);
  {
    LogCapture log;
    auto store = Reopen();
    EXPECT_FALSE(store->HasKey("OC"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(
        log.Errors()[0].find("[ProtectedStore] device key " + temp.Get().DeviceKeyFile().string() +
                             " opens none of the values in " +
                             temp.Get().ProtectedStoreFile().string() + " — both moved aside to "),
        std::string::npos)
        << log.Errors()[0];
    // The store works again straight after the move, and the 5 read below proves that the new
    // database and key fit each other.
    EXPECT_TRUE(store->SetInt("OC", 5));
  }
  EXPECT_EQ(Reopen()->GetInt("OC"), 5);
  const auto stores = temp.MovedAside(temp.Get().ProtectedStoreFile(), "wrong-key");
  const auto keys = temp.MovedAside(temp.Get().DeviceKeyFile(), "wrong-key");
  ASSERT_EQ(stores.size(), 1u);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(ReadFile(keys[0]), replacedKey);
  // Support puts the old store back beside the key that sealed it.
  TempDataDirectory restored;
  // Without options copy_file fails if the target exists, so this needs the fresh folder, where no
  // store has been opened yet.
  std::filesystem::copy_file(stores[0], restored.Get().ProtectedStoreFile());
  WriteFile(restored.Get().DeviceKeyFile(), rightKey);
  EXPECT_EQ(ProtectedStore::Open(restored.Get())->GetInt("OC"), 250);
}

TEST_F(ProtectedStoreTest, AKeyReachedThroughASymbolicLinkIsNotFollowedAndNothingChanges) {
  Reopen()->SetInt("OC", 250);
  TempDataDirectory elsewhere;
  const auto outside = elsewhere.Path() / "device.key";
  // The right key stays reachable through the link, so the refusal is about the link itself and
  // not about a key that does not fit.
  std::filesystem::rename(temp.Get().DeviceKeyFile(), outside);
  std::filesystem::create_symlink(outside, temp.Get().DeviceKeyFile());
  const auto before = ReadFile(temp.Get().ProtectedStoreFile());
  LogCapture log;
  auto store = Reopen();
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_FALSE(store->HasKey("OC"));
  EXPECT_TRUE(log.ContainsError("is a symbolic link — nothing changed"));
  EXPECT_TRUE(std::filesystem::is_symlink(temp.Get().DeviceKeyFile()));
  EXPECT_EQ(ReadFile(temp.Get().ProtectedStoreFile()), before);
  EXPECT_TRUE(temp.MovedAside(temp.Get().ProtectedStoreFile(), "damaged").empty());
}

TEST_F(ProtectedStoreTest, AMissingKeyFileWithStoredValuesMovesTheStoreAside) {
  Reopen()->SetInt("OC", 250);
  std::filesystem::remove(temp.Get().DeviceKeyFile());
  LogCapture log;
  auto store = Reopen();
  EXPECT_FALSE(store->HasKey("OC"));
  // One line covers the whole event. The "1" in the expected text is the number of stored values,
  // here just OC.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(
      log.Errors()[0].find("[ProtectedStore] device key " + temp.Get().DeviceKeyFile().string() +
                           " is missing but " + temp.Get().ProtectedStoreFile().string() +
                           " holds 1 protected values — moved aside to "),
      std::string::npos);
  EXPECT_EQ(temp.MovedAside(temp.Get().ProtectedStoreFile(), "damaged").size(), 1u);
  // A new key has taken the place of the missing one, so the value written next survives
  // reopening.
  EXPECT_TRUE(std::filesystem::exists(temp.Get().DeviceKeyFile()));
  EXPECT_TRUE(store->SetInt("OC", 5));
  EXPECT_EQ(Reopen()->GetInt("OC"), 5);
}

TEST_F(ProtectedStoreTest, AKeyFileOfTheWrongLengthIsMovedAsideNotOverwritten) {
  Reopen()->SetInt("OC", 250);
  // Five bytes instead of 32. The key and the database it can no longer open are both moved aside,
  // and the short content is kept as it was.
  WriteFile(temp.Get().DeviceKeyFile(), "short");
  LogCapture log;
  auto store = Reopen();
  EXPECT_FALSE(store->HasKey("OC"));
  EXPECT_TRUE(log.ContainsError("has the wrong length — moved aside to"));
  const auto keys = temp.MovedAside(temp.Get().DeviceKeyFile(), "damaged");
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(ReadFile(keys[0]), "short");
  EXPECT_EQ(temp.MovedAside(temp.Get().ProtectedStoreFile(), "damaged").size(), 1u);
}

TEST_F(ProtectedStoreTest, AnUnreadableKeyIsLeftAloneAndNothingIsCreatedBesideIt) {
  if (geteuid() == 0)
    GTEST_SKIP() << "running as root, which reads any file; the store command's test "
                    "covers this case as an unprivileged user";
  Reopen()->SetInt("OC", 250);
  // Mode 0 denies reading even to the owner. The fixture can still remove the file afterwards,
  // since deleting depends on the folder's permissions.
  ASSERT_EQ(chmod(temp.Get().DeviceKeyFile().c_str(), 0), 0);
  LogCapture log;
  auto store = Reopen();
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.ContainsError("cannot be read: Permission denied — nothing changed"));
  // A key that cannot be read may still be the right one, unlike a short or missing key, so
  // neither file is moved.
  EXPECT_TRUE(temp.MovedAside(temp.Get().DeviceKeyFile(), "damaged").empty());
  EXPECT_TRUE(temp.MovedAside(temp.Get().ProtectedStoreFile(), "damaged").empty());
}

TEST_F(ProtectedStoreTest, DeleteAllEmptiesTheFile) {
  {
    auto store = Reopen();
    store->SetInt("OC", 1);
    store->SetInt("CH3", 1);
    EXPECT_TRUE(store->DeleteAll());
  }
  EXPECT_TRUE(Reopen()->Entries().empty());
}

TEST_F(ProtectedStoreTest, AStoreFileThatCannotBeOpenedIsLeftAloneAndValuesStayInMemory) {
  // A folder at the database's path makes opening fail without any damaged content being involved.
  std::filesystem::create_directory(temp.Get().ProtectedStoreFile());
  LogCapture log;
  auto store = Reopen();
  EXPECT_FALSE(store->IsPersistent());
  // The setter returns false because nothing was persisted, yet the value is kept and read back
  // for as long as this store lives.
  EXPECT_TRUE(store->SetInt("OC", 3) == false && store->GetInt("OC") == 3);
  EXPECT_TRUE(log.ContainsError("[ProtectedStore] cannot open " +
                                temp.Get().ProtectedStoreFile().string()));
  EXPECT_TRUE(temp.MovedAside(temp.Get().ProtectedStoreFile(), "damaged").empty());
}

TEST_F(ProtectedStoreTest, WithoutAUsableFolderItKeepsValuesInMemory) {
  // A regular file stands where the data folder should be, so nothing can be created beneath it.
  WriteFile(temp.Path() / "notafolder", "x");
  LogCapture log;
  auto store = ProtectedStore::Open(DataDirectory{temp.Path() / "notafolder"});
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_FALSE(store->SetInt("OC", 3));
  EXPECT_EQ(store->GetInt("OC"), 3);
  EXPECT_TRUE(log.ContainsError("keeping values in memory only"));
}

}  // namespace kf
