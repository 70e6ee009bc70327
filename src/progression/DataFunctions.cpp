/*
 * Sends reads and writes of progress to one process-wide pair of stores, which Stores() fills with
 * in-memory ones when none has been set. The raw getters return what is stored, while the named
 * ones go through ReadInRange or their own range check and log a value outside the catalogue's
 * range. The correction is not written back, so a bad value is logged again at each read.
 */
#include "progression/DataFunctions.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/ProtectedStore.h"
#include "progression/Config.h"
#include "progression/KeyCatalog.h"
#include "progression/StoredKeys.h"

namespace kf {

namespace {

// The raw pointers are the ones used. A unique_ptr beside them is filled only for a store made
// here, so a caller's store is never deleted by this code.
struct ActiveStores {
  std::unique_ptr<ProtectedStore> ownProtected;
  std::unique_ptr<PlainStore> ownPlain;
  ProtectedStore* protectedStore = nullptr;
  PlainStore* plain = nullptr;
};

ActiveStores& Stores() {
  static ActiveStores stores;
  if (!stores.protectedStore) {
    stores.ownProtected = ProtectedStore::InMemory();
    stores.protectedStore = stores.ownProtected.get();
  }
  if (!stores.plain) {
    stores.ownPlain = PlainStore::InMemory();
    stores.plain = stores.ownPlain.get();
  }
  return stores;
}

// The range is the key catalogue's, which the store command checks too.
int ReadInRange(std::string_view key) {
  // A key without a range gets the default one, the whole of int, and the clamp then changes
  // nothing.
  const StoredRange range = AllowedRange(key).value_or(StoredRange{});
  // A missing key reads as 0, which lies inside every range of the catalogue, so a new save logs
  // nothing.
  const int stored = DataFunctions::GetIntData(key, 0);
  const int value = std::clamp(stored, range.low, range.high);
  if (value != stored)
    Log::Error("[DataFunctions] " + std::string(key) + " out of range (" + std::to_string(stored) +
               ") — using " + std::to_string(value));
  return value;
}

}  // namespace

void DataFunctions::SaveData(std::string_view key, int value) { Protected().SetInt(key, value); }
void DataFunctions::SaveData(std::string_view key, float value) {
  Protected().SetFloat(key, value);
}
int DataFunctions::GetIntData(std::string_view key, int defaultValue) {
  return Protected().GetInt(key, defaultValue);
}
float DataFunctions::GetFloatData(std::string_view key) { return Protected().GetFloat(key, 0.0f); }
bool DataFunctions::HasData(std::string_view key) { return Protected().HasKey(key); }
void DataFunctions::DeleteAll() { Protected().DeleteAll(); }

int DataFunctions::GetDifficultyIndex() { return ReadInRange(Config::PP_Diffuculty); }

int DataFunctions::GetJoystickVariant() { return ReadInRange(Config::PP_DynmJoy); }

int DataFunctions::GetTutorialIndex() { return ReadInRange(Config::PP_Tutorial_Index); }

// Two clamps apply, one to the difficulty and one to the level: difficulty 7 reads Insane's key,
// CityLVLi, and a stored 250 comes back as 193.
int DataFunctions::GetOpenedLevel(int difficulty) {
  return ReadInRange(StoredKeys::OpenedLevel(difficulty));
}

int DataFunctions::GetUpgradeCount(std::string_view key) { return ReadInRange(key); }

std::optional<int> DataFunctions::GetSelectedCharacterId() {
  const std::string_view key = Config::PP_SelectedCharacter_ID;
  // Presence is tested first because 0 is a valid fighter id and could not be told from a default
  // of 0.
  if (!HasData(key)) return std::nullopt;
  const int stored = GetIntData(key, 0);
  if (AllowedRange(key).value_or(StoredRange{}).Holds(stored)) return stored;
  Log::Error("[DataFunctions] " + std::string(key) + " out of range (" + std::to_string(stored) +
             ") — using the first fighter");
  return std::nullopt;
}

void DataFunctions::UseStores(ProtectedStore* protectedStore, PlainStore* plain) {
  ActiveStores& stores = Stores();
  // Assigning the owner deletes any in-memory store it held, contents included, so a null argument
  // starts from an empty store each time. The raw pointers are set afterwards, once the new owners
  // exist.
  stores.ownProtected = protectedStore ? nullptr : ProtectedStore::InMemory();
  stores.ownPlain = plain ? nullptr : PlainStore::InMemory();
  stores.protectedStore = protectedStore ? protectedStore : stores.ownProtected.get();
  stores.plain = plain ? plain : stores.ownPlain.get();
}

ProtectedStore& DataFunctions::Protected() { return *Stores().protectedStore; }
PlainStore& DataFunctions::Plain() { return *Stores().plain; }

}  // namespace kf
