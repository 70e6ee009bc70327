/*
 * Compile-time values only: nothing here holds state or runs code. The key texts are what saved
 * progress is filed under, so changing one leaves the value already stored under the old text
 * unread. Diffuculties, LevelDiffucultyPrefix and DiffucultyMultiplayers each have one entry per
 * difficulty and must keep the same length and order, because the key catalogue takes its
 * difficulty range from the first while StoredKeys takes its clamp from the second.
 */
#pragma once
// The game's constants: stored key names (PP_…), difficulty tables, enemy
// balance, the scale of the upgrade screens and a few shared numbers.
#include <array>
#include <string_view>

namespace kf {

enum class Platform { Android = 0, ios = 1 };

struct Config {
  // Keys of the protected store. Per-fighter and per-difficulty keys are
  // composed from these by StoredKeys.
  static constexpr std::string_view PP_Orange_Count = "OC";
  static constexpr std::string_view PP_Tutorial_Index = "TutorialInd";
  // The start of a key, completed by an entry of LevelDiffucultyPrefix.
  static constexpr std::string_view PP_CityLevel_Index = "CityLVL";
  static constexpr std::string_view PP_Diffuculty = "DIFF";
  static constexpr std::string_view PP_SelectedCharacter_ID = "SelectedCHid";
  // Followed directly by the id, so fighter 7 is at CH7. A new key that starts with CH and goes on
  // with digits alone would be taken for an ownership flag.
  static constexpr std::string_view PP_Character = "CH";
  // In these four the id comes first and the dot ends it: fighter 7's health count is at 7.ChHUC.
  static constexpr std::string_view PP_CharacterHealthUpgradeCount = ".ChHUC";
  static constexpr std::string_view PP_CharacterPunchPowerUpgradeCount = ".ChPPUC";
  static constexpr std::string_view PP_CharacterKickPowerUpgradeCount = ".ChKPUC";
  static constexpr std::string_view PP_CharacterWeaponTecniqueUpgradeCount = ".ChWTUC";
  static constexpr std::string_view PP_Music = "Mu";
  static constexpr std::string_view PP_Sound = "So";
  static constexpr std::string_view PP_Haptic = "Ha";
  static constexpr std::string_view PP_DynmJoy = "Dj";
  static constexpr std::string_view PP_FirstLaunchBattleDone = "FLBD";
  static constexpr std::string_view PP_AppReviewed = "AppReviewed";
  // Reset at every start-up, so any key that nothing else uses serves.
  static constexpr std::string_view PP_FinishedLevelCountBythisSession = "SessionFinishedLVL";

  static constexpr std::array<std::string_view, 4> Diffuculties = {"Easy", "Normal", "Hard",
                                                                   "Insane"};
  // The first entry is empty, so Easy's opened level is at plain CityLVL and Hard's at CityLVLh.
  // The entries must stay distinct, or two difficulties would share one progress value.
  static constexpr std::array<std::string_view, 4> LevelDiffucultyPrefix = {"", "n", "h", "i"};
  static constexpr std::array<float, 4> DiffucultyMultiplayers = {1.0f, 1.5f, 2.0f, 3.0f};
  static constexpr std::array<std::string_view, 8> WeaponNames = {
      "0", "1BaseBallBat", "2Wrench", "3Crowbar", "4Hammer", "5Mallet", "6Knife", "7Gun"};
  static constexpr std::array<std::string_view, 13> MaleNames = {
      "Brock", "Dante", "Vic", "Marco", "Rusty", "Knox", "Duke",
      "Jax",   "Bruno", "Sal", "Tank",  "Rico",  "Otis"};
  static constexpr std::array<std::string_view, 13> FemaleNames = {
      "Roxy", "Vera", "Nina", "Jade", "Lola", "Tess", "Kat",
      "Mona", "Rita", "Zoe",  "Dina", "Luz",  "Gwen"};

  // Fighter ids run 0 to 15 (the roster's name table).
  static constexpr int LastCharacterId = 15;
  // The key catalogue accepts an opened level of up to 193, one more than this; lowering the
  // number clamps saves that had gone further when they are read.
  static constexpr int CityTotalLevel = 192;
  static constexpr int CityBaseLevelCount = 96;
  static constexpr float EnemyPower = 1.6f;
  static constexpr float EnemyWeaponTeqnique = 0.2f;
  static constexpr float EnemyHealth = 4.8f;
  static constexpr float BossPower = 2.4f;
  static constexpr float BossWeaponTeqnique = 0.3f;
  static constexpr float BossHealth = 20.0f;
  static constexpr float SPBossPower = 4.0f;
  static constexpr float SPBossWeaponTeqnique = 0.5f;
  static constexpr float SPBossHealth = 45.0f;
  static constexpr float ArcadeLevelFixedEnemyHealth = 1.6f;
  static constexpr float DropCrateDamage = 0.25f;
  static constexpr float LevelValuesMultiplyer = 0.05f;
  static constexpr float LevelOrangeCount = 80.0f;
  static constexpr float LevelOrangeMultiplyer = 0.05f;
  static constexpr int MaximumSpawnOrangeCount = 5;
  static constexpr int MaximumUpgradeCount = 20;
  // In the upgrade panel this value and the next three are what fills a stat's bar: 36.25 health
  // fills half of it, and anything above 72.5 leaves it full while the number beside it goes on
  // rising. None may be 0, since the panel divides by them.
  static constexpr float MaximumPlayerHealth = 72.5f;
  static constexpr float MaximumPlayerWeaponTecnique = 5.0f;
  static constexpr float MaximumPlayerPunchPower = 24.0f;
  static constexpr float MaximumPlayerKickPower = 24.0f;
  static constexpr float FORCE_MULTIPLYER = 13000.0f;
  static constexpr Platform platform = Platform::Android;
  static constexpr std::string_view adroidVersion = "v 1.0.0";
  static constexpr std::string_view iosVersion = "v 1.0.0";
};

}  // namespace kf
