/*
 * Exercises PlainStore through its file: values are set, the store is closed, and a second one
 * opened on the same path must find them. Changes wait in memory until Save or until the store is
 * destroyed, and several tests rely on the second way. Others cover room kept ahead for new keys,
 * saves that take no heap memory, and a store that has no file to write to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/SqliteMemory.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {

class PlainStoreTest : public testing::Test {
 protected:
  void SetUp() override { Log::SetStderrEnabled(false); }
  void TearDown() override { Log::SetStderrEnabled(true); }
  // The previous store has to be gone before this is called, or its unsaved changes are not in the
  // file yet. That is why the tests close their stores with inner blocks.
  std::unique_ptr<PlainStore> Reopen() { return PlainStore::Open(temp.Get().PlainStoreFile()); }
  TempDataDirectory temp;
};

TEST_F(PlainStoreTest, AbsentKeysReadTheCallersDefault) {
  auto store = Reopen();
  EXPECT_FALSE(store->HasKey("best_level"));
  EXPECT_EQ(store->GetInt("best_level", -1), -1);
  EXPECT_EQ(store->GetFloat("x", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("lastimePlay", "never"), "never");
}

TEST_F(PlainStoreTest, SavedValuesOfEveryTypeSurviveReopening) {
  {
    auto store = Reopen();
    store->SetInt("best_level", 12);
    store->SetFloat("volume", 0.75f);
    store->SetString("tk_rv_d7", "20440:1|20443:3");
    EXPECT_TRUE(store->Save());
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetInt("best_level"), 12);
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);
  EXPECT_EQ(store->GetString("tk_rv_d7"), "20440:1|20443:3");
}

TEST_F(PlainStoreTest, ANormalExitSavesWhatWasNotSavedYet) {
  // The store is a temporary that is destroyed at the end of this statement, and that is what
  // writes the value.
  Reopen()->SetInt("hint_ult_shown", 1);
  EXPECT_EQ(Reopen()->GetInt("hint_ult_shown"), 1);
}

TEST_F(PlainStoreTest, KeysAreStoredVerbatimWhateverCharactersTheyHold) {
  // The quote and the semicolon would end an SQL statement if the key were pasted into it, and %
  // and _ are wildcards for LIKE. The second key and the count of two show that nothing else was
  // touched.
  const std::string odd = "x'); DROP TABLE kv; --\"%_";
  {
    auto store = Reopen();
    store->SetInt(odd, 5);
    store->SetInt("plain", 6);
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetInt(odd), 5);
  EXPECT_EQ(store->GetInt("plain"), 6);
  EXPECT_EQ(store->Entries().size(), 2u);
}

TEST_F(PlainStoreTest, DeletesReachTheFileAtSave) {
  {
    auto store = Reopen();
    store->SetInt("tk_attempt_3", 2);
    store->SetInt("tk_attempt_4", 1);
    store->Save();
    // Never saved by hand; closing the store at the end of the block carries the delete to the
    // file.
    store->DeleteKey("tk_attempt_3");
  }
  EXPECT_FALSE(Reopen()->HasKey("tk_attempt_3"));
  {
    auto store = Reopen();
    store->DeleteAll();
    // Set after DeleteAll but before anything is written, so the save must clear the old entries
    // first and then keep this one.
    store->SetInt("after", 1);
  }
  auto store = Reopen();
  EXPECT_FALSE(store->HasKey("tk_attempt_4"));
  EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_F(PlainStoreTest, AKeyChangedAgainAfterASaveReachesTheFileAgain) {
  {
    auto store = Reopen();
    store->SetInt("tk_sessions_total", 1);
    store->SetInt("tk_attempt_3", 1);
    EXPECT_TRUE(store->Save());
    store->SetInt("tk_sessions_total", 2);
    // A delete and a new value for the same key between two saves: the last change counts, so 4 is
    // what gets written.
    store->DeleteKey("tk_attempt_3");
    store->SetInt("tk_attempt_3", 4);
    EXPECT_TRUE(store->Save());
    store->DeleteKey("tk_attempt_3");
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetInt("tk_sessions_total"), 2);
  EXPECT_FALSE(store->HasKey("tk_attempt_3"));
}

TEST_F(PlainStoreTest, RoomKeptForNewKeysHoldsNothingUntilTheyAreWritten) {
  // Eight characters longer than kRoomyKeyLength, to check that such a key is stored whole all the
  // same.
  const std::string longKey(PlainStore::kRoomyKeyLength + 8, 'k');
  {
    auto store = Reopen();
    store->SetInt("best_level", 3);
    store->KeepRoomForNewKeys(2);
    EXPECT_EQ(store->Entries().size(), 1u);
    // The kept room must not show up as an entry with an empty key.
    EXPECT_FALSE(store->HasKey(""));
    store->SetInt("hint_ult_shown", 1);
    store->SetString(longKey, "long");
    store->SetFloat("volume", 0.5f);  // more new keys than room kept
    store->SetInt("best_level", 4);
  }
  auto store = Reopen();
  const std::vector<StoredEntry> entries = store->Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "best_level");
  EXPECT_EQ(store->GetInt("best_level"), 4);
  EXPECT_EQ(store->GetInt("hint_ult_shown"), 1);
  EXPECT_EQ(store->GetString(longKey), "long");
  EXPECT_EQ(store->GetFloat("volume"), 0.5f);
}

// A once-ever hint saves its flag in the middle of a fight, where nothing may
// allocate: once the store has written, SQLite runs on the memory it had.
TEST_F(PlainStoreTest, ASaveAfterTheFirstOnesTakesNoMemoryFromTheHeap) {
  struct Case {
    const char* what;
    void (*change)(PlainStore& store);
  };
  const Case cases[] = {
      {"a new flag", [](PlainStore& s) { s.SetInt("hint_weapon_shown", 1); }},
      {"a count again", [](PlainStore& s) { s.SetInt("tk_sessions_total", 9); }},
      {"a float", [](PlainStore& s) { s.SetFloat("volume", 0.25f); }},
      {"a long text", [](PlainStore& s) { s.SetString("tk_rv_d7", std::string(200, '7')); }},
      {"a delete", [](PlainStore& s) { s.DeleteKey("tk_attempt_3"); }},
      {"everything gone", [](PlainStore& s) { s.DeleteAll(); }},
  };
  auto store = Reopen();
  store->KeepRoomForNewKeys(4);
  // Two rounds of every kind of change let SQLite take the memory it needs before anything is
  // counted.
  for (int warm = 0; warm < 2; ++warm)
    for (const Case& c : cases) {
      // Puts the key back each time, so the delete case always has something to remove, even after
      // everything was cleared.
      store->SetInt("tk_attempt_3", 1);
      c.change(*store);
      ASSERT_TRUE(store->Save()) << c.what;
    }
  for (const Case& c : cases) {
    store->SetInt("tk_attempt_3", 1);
    c.change(*store);
    // Read after the change and right before Save, so memory taken by setting the value itself
    // does not count.
    const long before = SqliteBlocksTakenFromHeap();
    EXPECT_TRUE(store->Save()) << c.what;
    EXPECT_EQ(SqliteBlocksTakenFromHeap(), before) << c.what;
  }
}

TEST_F(PlainStoreTest, AValueReadAsAnotherTypeGivesTheDefaultWithAnErrorLine) {
  auto store = Reopen();
  store->SetString("lastimeWatch", "2026-12-23");
  LogCapture log;
  // The text is not turned into a number, not even in part; the caller's 7 comes back.
  EXPECT_EQ(store->GetInt("lastimeWatch", 7), 7);
  EXPECT_TRUE(
      log.ContainsError("[PlainStore] key lastimeWatch holds text, read as int — default used"));
}

TEST_F(PlainStoreTest, WithoutAUsableFolderItKeepsValuesInMemory) {
  WriteFile(temp.Path() / "notafolder", "x");
  LogCapture log;
  // The parent of this path is a plain file, so no folder can be made there and no database
  // opened.
  auto store = PlainStore::Open(temp.Path() / "notafolder" / "plain_store.db");
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.ContainsError("[PlainStore] cannot open"));
  store->SetInt("k", 3);
  EXPECT_EQ(store->GetInt("k"), 3);
  // Values can still be set and read, but Save says false because nothing reached a file.
  EXPECT_FALSE(store->Save());
}

}  // namespace kf
