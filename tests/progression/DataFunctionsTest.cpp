/*
 * Checks how saved numbers are read back, how store keys are composed and what a read returns when
 * the stored number is out of range. A test saves a raw integer, reads it through a checked
 * accessor and compares the error lines a LogCapture collected. The stores are static state behind
 * DataFunctions, so the fixture replaces them before and after a test. The last test swaps in
 * stores on a temporary directory to show that values outlast the stores that wrote them.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/storage/TempDataDirectory.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/StoredKeys.h"

namespace kf {

class DataFunctionsTest : public testing::Test {
 protected:
  // Several tests provoke error lines on purpose, so stderr is silenced; LogCapture still sees
  // those lines.
  void SetUp() override {
    Log::SetStderrEnabled(false);
    DataFunctions::UseInMemoryStores();
  }
  // Fresh stores keep values saved here from reaching the next test.
  void TearDown() override {
    DataFunctions::UseInMemoryStores();
    Log::SetStderrEnabled(true);
  }
};

TEST_F(DataFunctionsTest, AbsentKeysReadTheCallersDefaultAndHaveNoData) {
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count, 0), 0);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_SelectedCharacter_ID, -1), -1);
  EXPECT_EQ(DataFunctions::GetFloatData("f"), 0.0f);
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_FirstLaunchBattleDone));
  DataFunctions::SaveData(Config::PP_FirstLaunchBattleDone, 1);
  EXPECT_TRUE(DataFunctions::HasData(Config::PP_FirstLaunchBattleDone));
  DataFunctions::DeleteAll();
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_FirstLaunchBattleDone));
}

TEST_F(DataFunctionsTest, TheFourOpenedLevelKeysAreIndependent) {
  // The key for difficulty 0 is a prefix of the key for 2, so only an exact match keeps them
  // apart.
  EXPECT_EQ(StoredKeys::OpenedLevel(0), "CityLVL");
  EXPECT_EQ(StoredKeys::OpenedLevel(2), "CityLVLh");
  DataFunctions::SaveData(StoredKeys::OpenedLevel(2), 6);
  for (int difficulty : {0, 1, 3})
    EXPECT_FALSE(DataFunctions::HasData(StoredKeys::OpenedLevel(difficulty)));
  EXPECT_EQ(DataFunctions::GetOpenedLevel(2), 6);
}

TEST_F(DataFunctionsTest, FightersNeverShareAKey) {
  EXPECT_EQ(StoredKeys::CharacterOwned(7), "CH7");
  EXPECT_EQ(StoredKeys::UpgradeCount(7, Config::PP_CharacterPunchPowerUpgradeCount), "7.ChPPUC");
  const auto health7 = StoredKeys::UpgradeCount(7, Config::PP_CharacterHealthUpgradeCount);
  const auto health17 = StoredKeys::UpgradeCount(17, Config::PP_CharacterHealthUpgradeCount);
  // The id comes first, up to the dot, as in "7.ChPPUC". The key for 17 therefore ends with the
  // whole key for 7.
  EXPECT_NE(health7, health17);
  DataFunctions::SaveData(health17, 3);
  EXPECT_EQ(DataFunctions::GetIntData(health7, 0), 0);
  EXPECT_EQ(DataFunctions::GetIntData(health17, 0), 3);
}

TEST_F(DataFunctionsTest, TheSessionCounterHasAKeyOfItsOwn) {
  const std::string_view session = Config::PP_FinishedLevelCountBythisSession;
  EXPECT_FALSE(session.empty());
  std::set<std::string> others = {std::string(Config::PP_Orange_Count),
                                  std::string(Config::PP_Tutorial_Index),
                                  std::string(Config::PP_Diffuculty),
                                  std::string(Config::PP_SelectedCharacter_ID),
                                  std::string(Config::PP_Music),
                                  std::string(Config::PP_Sound),
                                  std::string(Config::PP_Haptic),
                                  std::string(Config::PP_DynmJoy),
                                  std::string(Config::PP_FirstLaunchBattleDone),
                                  std::string(Config::PP_AppReviewed)};
  for (int difficulty = 0; difficulty < 4; ++difficulty)
    others.insert(StoredKeys::OpenedLevel(difficulty));
  EXPECT_EQ(others.count(std::string(session)), 0u);
  // Nor can a composed key ever spell it.
  EXPECT_FALSE(session.starts_with(Config::PP_Character) ||
               session.starts_with(Config::PP_CityLevel_Index));
  // Upgrade keys carry this text after the fighter id.
  EXPECT_EQ(session.find(".Ch"), std::string_view::npos);
}

TEST_F(DataFunctionsTest, TableIndexesOutOfRangeAreClampedWithAnErrorLine) {
  struct Case {
    std::string key;
    int stored;
    // A plain function pointer takes static accessors and captureless lambdas alike, so the
    // lambdas below repeat their argument as a literal.
    int (*read)();
    int expected;
    const char* error;  // empty: none
  };
  // DIFF is held to 0 to 3, Dj stops at 1 and the opened level at 193. For the tutorial index and
  // the upgrade count only the floor of 0 is tested, and 9 and 60 pass unchanged.
  const Case cases[] = {
      {"DIFF", 3, &DataFunctions::GetDifficultyIndex, 3, ""},
      {"DIFF", 7, &DataFunctions::GetDifficultyIndex, 3,
       "[DataFunctions] DIFF out of range (7) — using 3"},
      {"DIFF", -2, &DataFunctions::GetDifficultyIndex, 0,
       "[DataFunctions] DIFF out of range (-2) — using 0"},
      {"Dj", 1, &DataFunctions::GetJoystickVariant, 1, ""},
      {"Dj", 2, &DataFunctions::GetJoystickVariant, 1,
       "[DataFunctions] Dj out of range (2) — using 1"},
      {"TutorialInd", 9, &DataFunctions::GetTutorialIndex, 9, ""},
      {"TutorialInd", -1, &DataFunctions::GetTutorialIndex, 0,
       "[DataFunctions] TutorialInd out of range (-1) — using 0"},
      {"CityLVLi", 193, [] { return DataFunctions::GetOpenedLevel(3); }, 193, ""},
      {"CityLVLi", 500, [] { return DataFunctions::GetOpenedLevel(3); }, 193,
       "[DataFunctions] CityLVLi out of range (500) — using 193"},
      {"3.ChKPUC", 60, [] { return DataFunctions::GetUpgradeCount("3.ChKPUC"); }, 60, ""},
      {"3.ChKPUC", -4, [] { return DataFunctions::GetUpgradeCount("3.ChKPUC"); }, 0,
       "[DataFunctions] 3.ChKPUC out of range (-4) — using 0"},
  };
  for (const Case& c : cases) {
    DataFunctions::SaveData(c.key, c.stored);
    LogCapture log;
    EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
    const std::vector<std::string> expectedErrors =
        *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{};
    EXPECT_EQ(log.Errors(), expectedErrors);
    // The clamp applies to the returned number alone: after 7 was read as difficulty 3, the store
    // still holds 7.
    EXPECT_EQ(DataFunctions::GetIntData(c.key, 0), c.stored) << "reading changes nothing stored";
  }
}

TEST_F(DataFunctionsTest, AStoredFighterIdOutsideTheRosterChoosesNoFighter) {
  EXPECT_EQ(DataFunctions::GetSelectedCharacterId(), std::nullopt);  // never stored
  struct Case {
    int stored;
    std::optional<int> read;
    const char* error;
  };
  // Ids 0 to 15 are valid. A wrong id is not clamped to a neighbour: 16 reads as nullopt, not 15.
  for (const Case& c : {Case{0, 0, ""}, Case{15, 15, ""},
                        Case{16, std::nullopt,
                             "[DataFunctions] SelectedCHid out of range (16) — using the first "
                             "fighter"},
                        Case{-3, std::nullopt,
                             "[DataFunctions] SelectedCHid out of range (-3) — using the first "
                             "fighter"}}) {
    DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, c.stored);
    LogCapture log;
    EXPECT_EQ(DataFunctions::GetSelectedCharacterId(), c.read) << c.stored;
    EXPECT_EQ(log.Errors(),
              *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
  }
}

TEST_F(DataFunctionsTest, AnOpenedLevelKeyForAnUnknownDifficultyIsNeverComposed) {
  LogCapture log;
  // 9 is clamped to 3 before the key is built, so the result is the key of difficulty 3 and no
  // stray key can enter the store.
  EXPECT_EQ(StoredKeys::OpenedLevel(9), "CityLVLi");
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"[StoredKeys] difficulty out of range (9) — using 3"});
}

TEST_F(DataFunctionsTest, WritesThroughStoresOfADataDirectoryLastAcrossRestarts) {
  TempDataDirectory temp;
  {
    auto protectedStore = ProtectedStore::Open(temp.Get());
    auto plain = PlainStore::Open(temp.Get().PlainStoreFile());
    // DataFunctions gets raw pointers while the unique_ptrs keep ownership, so the stores must
    // live as long as they are in use.
    DataFunctions::UseStores(protectedStore.get(), plain.get());
    DataFunctions::SaveData(Config::PP_Orange_Count, 250);
    DataFunctions::Plain().SetInt("best_level", 4);
    // Has to come before the block ends and destroys the stores in use.
    DataFunctions::UseInMemoryStores();
  }
  // The in-memory stores know nothing of the 250, so the value read below can only come from the
  // directory.
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_Orange_Count));
  auto protectedStore = ProtectedStore::Open(temp.Get());
  auto plain = PlainStore::Open(temp.Get().PlainStoreFile());
  DataFunctions::UseStores(protectedStore.get(), plain.get());
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count, 0), 250);
  EXPECT_EQ(DataFunctions::Plain().GetInt("best_level"), 4);
  // TearDown runs after the locals of this body are destroyed, which would be too late to detach
  // them.
  DataFunctions::UseInMemoryStores();
}

}  // namespace kf
