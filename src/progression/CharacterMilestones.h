#pragma once
// Fighters earned for free by winning a milestone level. The list comes from
// the remote value character_milestones ("5:1,10:2" — a level and a fighter id
// joined by a colon, separated by commas), is parsed once per text and kept
// in level order; an empty text switches milestones off. Ownership of any
// fighter is the stored "CH" + id flag (a template marked unlocked is owned
// regardless; the roster checks that itself).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

class CharacterMilestones {
 public:
  struct Milestone {
    int level = 0;
    int characterId = 0;
    bool operator==(const Milestone&) const = default;
  };

  static constexpr std::string_view DefaultMilestones = "5:1,10:2,20:4,35:7,50:5";
  // Display names by fighter id.
  static const std::array<std::string_view, 16> CharacterNames;

  // The text the list was parsed from, the list (empty: feature off), whether
  // a parse has happened, and whether the missing-manager line was written.
  static inline std::string _cachedSource;
  static inline std::vector<Milestone> _milestones;
  static inline bool _parsed = false;
  static inline bool _warnedNoSource = false;

  // The fighter rewarded at exactly `level`; -1 and false when none.
  static bool TryGetMilestoneCharacter(int level, int& characterId);
  // The first milestone above `currentLevel` whose fighter is not owned yet.
  static bool TryGetNextMilestone(int currentLevel, int& level, int& characterId);
  // The level that rewards fighter `characterId`; -1 and false when none.
  static bool TryGetMilestoneLevelForCharacter(int characterId, int& level);
  // "???" for an id outside the table.
  static std::string_view GetCharacterName(int characterId);
  // The menu's sweep: unlocks every milestone fighter whose level was won on
  // any difficulty but who is not owned yet (a save from before milestones).
  static int UnlockEarnedMilestones();
  // The highest level won on any difficulty (the opened level minus one).
  static int GetMaxWonLevel();
  static bool IsUnlocked(int characterId);
  static void Unlock(int characterId);
  // Reports the unlock (source "win" or "sweep") to analytics.
  static void LogUnlockEvent(int level, int characterId, std::string_view source);

  static void EnsureParsed();
  static std::string ResolveSource();
  static std::vector<Milestone> Parse(std::string_view source);

  // Forgets the parsed list and the once-only line (a new launch).
  static void Reset();

 private:
  static int HighestOpenedLevel();
};

}  // namespace kf
