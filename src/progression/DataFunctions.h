#pragma once
// All game progress is read and written here, in the protected store. Nothing
// is cached: every read asks the store and every write goes to it at once.
// The game points DataFunctions at the stores it opened from the data directory;
// until then (and in tests that ask for it) fresh in-memory stores serve.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kf {

class PlainStore;
class ProtectedStore;

class DataFunctions {
 public:
  static void SaveData(std::string_view key, int value);
  static void SaveData(std::string_view key, float value);
  static int GetIntData(std::string_view key, int defaultValue);
  static float GetFloatData(std::string_view key);
  static bool HasData(std::string_view key);
  static void DeleteAll();

  // Stored values that index tables, checked where they are read: outside its
  // range a value is clamped, with an error line naming the key.
  static int GetDifficultyIndex();            // "DIFF", 0..3
  static int GetJoystickVariant();            // "Dj", 0..1
  static int GetTutorialIndex();              // "TutorialInd", not below 0
  static int GetOpenedLevel(int difficulty);  // "CityLVL"+prefix, 0..193
  // id + ".ChHUC" and the rest, not below 0. A count above the cap is kept as
  // it is: the cap is a remote value, and bought upgrades are never taken back.
  static int GetUpgradeCount(std::string_view key);
  // "SelectedCHid", 0..15: nothing when absent; a value outside the range is
  // no fighter at all, so the error line names it and nothing is chosen.
  static std::optional<int> GetSelectedCharacterId();

  // The stores in use. The caller keeps them alive while they are in use;
  // a null store is replaced by a fresh one in memory.
  static void UseStores(ProtectedStore* protectedStore, PlainStore* plain);
  static void UseInMemoryStores() { UseStores(nullptr, nullptr); }
  static ProtectedStore& Protected();
  // The plain store of flags, clocks and counters, for the code that owns those keys.
  static PlainStore& Plain();
};

}  // namespace kf
