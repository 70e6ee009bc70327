#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {

class PlainStoreTest : public testing::Test {
 protected:
  void SetUp() override { Log::SetStderrEnabled(false); }
  void TearDown() override { Log::SetStderrEnabled(true); }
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
  Reopen()->SetInt("hint_ult_shown", 1);
  EXPECT_EQ(Reopen()->GetInt("hint_ult_shown"), 1);
}

TEST_F(PlainStoreTest, KeysAreStoredVerbatimWhateverCharactersTheyHold) {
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
    store->DeleteKey("tk_attempt_3");
  }
  EXPECT_FALSE(Reopen()->HasKey("tk_attempt_3"));
  {
    auto store = Reopen();
    store->DeleteAll();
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
  const std::string longKey(PlainStore::kRoomyKeyLength + 8, 'k');
  {
    auto store = Reopen();
    store->SetInt("best_level", 3);
    store->KeepRoomForNewKeys(2);
    EXPECT_EQ(store->Entries().size(), 1u);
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

TEST_F(PlainStoreTest, AValueReadAsAnotherTypeGivesTheDefaultWithAnErrorLine) {
  auto store = Reopen();
  store->SetString("lastimeWatch", "2026-12-23");
  LogCapture log;
  EXPECT_EQ(store->GetInt("lastimeWatch", 7), 7);
  EXPECT_TRUE(
      log.ContainsError("[PlainStore] key lastimeWatch holds text, read as int — default used"));
}

TEST_F(PlainStoreTest, WithoutAUsableFolderItKeepsValuesInMemory) {
  WriteFile(temp.Path() / "notafolder", "x");
  LogCapture log;
  auto store = PlainStore::Open(temp.Path() / "notafolder" / "plain_store.db");
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.ContainsError("[PlainStore] cannot open"));
  store->SetInt("k", 3);
  EXPECT_EQ(store->GetInt("k"), 3);
  EXPECT_FALSE(store->Save());
}

}  // namespace kf
