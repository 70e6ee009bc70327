/*
 * Turns a configured text of "level:id" pairs into a list sorted by level, and answers which
 * character belongs to which level and which comes next. The milestone lookups and the sweep go
 * through EnsureParsed first, which fetches the text each time but parses it again only when it
 * has changed. Ownership is kept in the saved data and not in the list, so the list can be rebuilt
 * without losing an unlock.
 */
#include "progression/CharacterMilestones.h"

#include <algorithm>

#include "platform/core/InvariantParse.h"
#include "platform/core/Log.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/StoredKeys.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TVal.h"
#include "services/VTrackingManager.h"

namespace kf {

// Six fighters carry the names players know them by; the others carry
// personal names.
const std::array<std::string_view, 16> CharacterMilestones::CharacterNames = {
    "Lumberjack", "College Guy", "Agent S", "Marisol", "Agent J", "Valentina", "Kenji", "Hitman",
    "Gentleman",  "Ingrid",      "Tobias",  "Amara",   "Lucian",  "Freya",     "Mateo", "Noor"};

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Blank text ends here; past this check both searches find a character, so the length below is
  // at least 1.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// "level:id" with a level above 0 and an id of 0 or more.
std::optional<CharacterMilestones::Milestone> ReadEntry(std::string_view entry) {
  // Exactly one colon is accepted: "5:2:1" is refused whole, while " 5 : 2 " passes because both
  // halves are trimmed.
  const std::size_t colon = entry.find(':');
  if (colon == std::string_view::npos || entry.find(':', colon + 1) != std::string_view::npos)
    return std::nullopt;
  const auto level = ParseInvariantInt32(Trimmed(entry.substr(0, colon)));
  const auto id = ParseInvariantInt32(Trimmed(entry.substr(colon + 1)));
  if (!level || !id || *level <= 0 || *id < 0) return std::nullopt;
  return CharacterMilestones::Milestone{*level, *id};
}

void AddReject(std::string& rejects, std::string_view reject) {
  if (!rejects.empty()) rejects += " | ";
  rejects += reject;
}

}  // namespace

// A bad entry costs only itself: it is gathered for a single error line while the sound ones stay.
std::vector<CharacterMilestones::Milestone> CharacterMilestones::Parse(std::string_view source) {
  std::vector<Milestone> milestones;
  if (source.empty()) {
    Log::Info("[CharacterMilestones] character_milestones rỗng — feature tắt");
    return milestones;
  }
  std::string rejects;
  std::size_t start = 0;
  // Start may equal the size: for "5:2," the last pass begins at 4, finds an empty entry and skips
  // it, and start then becomes 5 and ends the loop.
  while (start <= source.size()) {
    std::size_t comma = source.find(',', start);
    if (comma == std::string_view::npos) comma = source.size();
    const std::string_view entry = Trimmed(source.substr(start, comma - start));
    start = comma + 1;
    if (entry.empty()) continue;
    const auto milestone = ReadEntry(entry);
    if (!milestone) {
      AddReject(rejects, entry);
      continue;
    }
    const bool duplicate =
        std::any_of(milestones.begin(), milestones.end(), [&](const Milestone& known) {
          // Either half repeated makes a duplicate, and the first entry wins: after "5:2", both
          // "5:3" and "9:2" are refused. Lookups by level or by character thus have at most one
          // match.
          return known.level == milestone->level || known.characterId == milestone->characterId;
        });
    if (duplicate) {
      AddReject(rejects, std::string(entry) + " (duplicate)");
      continue;
    }
    milestones.push_back(*milestone);
  }
  // TryGetNextMilestone relies on this rising order to find the nearest level first.
  std::stable_sort(milestones.begin(), milestones.end(),
                   [](const Milestone& a, const Milestone& b) { return a.level < b.level; });
  if (!rejects.empty())
    Log::Error("[CharacterMilestones] Bỏ qua entry lỗi trong '" + std::string(source) +
               "': " + rejects);
  Log::Info("[CharacterMilestones] Parsed " + std::to_string(milestones.size()) +
            " milestone(s) from '" + std::string(source) + "'");
  return milestones;
}

// The defaults stand in only while there is no tracking manager, with one error until Reset. A
// manager whose text is blank yields an empty source, which switches the milestones off instead of
// bringing the defaults back.
std::string CharacterMilestones::ResolveSource() {
  const VTrackingManager* tracking = VTrackingManager::Instance;
  if (!tracking) {
    if (!_warnedNoSource) {
      _warnedNoSource = true;
      Log::Error(
          "[CharacterMilestones] VTrackingManager.Instance null — fallback default milestones '" +
          std::string(DefaultMilestones) + "'");
    }
    return std::string(DefaultMilestones);
  }
  return std::string(Trimmed(tracking->character_milestones));
}

void CharacterMilestones::EnsureParsed() {
  std::string source = ResolveSource();
  // The flag tells an empty source already parsed from one not parsed yet, since the cache starts
  // out empty too. Unchanged text returns here, so its log lines are not repeated at every lookup.
  if (_parsed && source == _cachedSource) return;
  _milestones = Parse(source);
  _cachedSource = std::move(source);
  _parsed = true;
}

// Saved ownership is untouched; the next lookup parses afresh and may report a missing manager
// again.
void CharacterMilestones::Reset() {
  _cachedSource.clear();
  _milestones.clear();
  _parsed = false;
  _warnedNoSource = false;
}

bool CharacterMilestones::TryGetMilestoneCharacter(int level, int& characterId) {
  EnsureParsed();
  for (const Milestone& milestone : _milestones)
    if (milestone.level == level) {
      characterId = milestone.characterId;
      return true;
    }
  // On a miss the output is overwritten too, so no earlier id lingers in the caller's variable.
  characterId = -1;
  return false;
}

// Characters already owned are passed over: with "5:2,9:4", level 3 and character 2 owned, the
// answer is level 9 and character 4. A milestone at the current level itself does not count as
// next.
bool CharacterMilestones::TryGetNextMilestone(int currentLevel, int& level, int& characterId) {
  EnsureParsed();
  for (const Milestone& milestone : _milestones)
    if (milestone.level > currentLevel && !IsUnlocked(milestone.characterId)) {
      level = milestone.level;
      characterId = milestone.characterId;
      return true;
    }
  level = -1;
  characterId = -1;
  return false;
}

// Ignores ownership, so it also answers for characters already unlocked.
bool CharacterMilestones::TryGetMilestoneLevelForCharacter(int characterId, int& level) {
  EnsureParsed();
  for (const Milestone& milestone : _milestones)
    if (milestone.characterId == characterId) {
      level = milestone.level;
      return true;
    }
  level = -1;
  return false;
}

std::string_view CharacterMilestones::GetCharacterName(int characterId) {
  // Also catches the -1 that a failed lookup hands out.
  if (characterId < 0 || characterId >= static_cast<int>(CharacterNames.size())) return "???";
  return CharacterNames[static_cast<std::size_t>(characterId)];
}

// A key never saved reads as 0, which means locked; any other number means owned.
bool CharacterMilestones::IsUnlocked(int characterId) {
  return DataFunctions::GetIntData(StoredKeys::CharacterOwned(characterId), 0) != 0;
}

// Writes the flag only; reporting the unlock is a separate call, as in the sweep.
void CharacterMilestones::Unlock(int characterId) {
  DataFunctions::SaveData(StoredKeys::CharacterOwned(characterId), 1);
}

// Progress on any one difficulty is enough, as the furthest of them counts; the result is never
// below 0.
int CharacterMilestones::HighestOpenedLevel() {
  int highest = 0;
  for (int difficulty = 0; difficulty < static_cast<int>(Config::Diffuculties.size()); ++difficulty)
    highest = std::max(highest, DataFunctions::GetOpenedLevel(difficulty));
  return highest;
}

int CharacterMilestones::GetMaxWonLevel() {
  const int opened = HighestOpenedLevel();
  // The highest opened level counts as not yet won: opened 5 gives 4, while 0 and 1 both give 0.
  return opened < 2 ? 0 : opened - 1;
}

// Sends two events for one unlock; the source goes into the first only, and the second carries a
// price of 0. Without a manager neither is sent, and the error line is the sole trace.
void CharacterMilestones::LogUnlockEvent(int level, int characterId, std::string_view source) {
  VTrackingManager* tracking = VTrackingManager::Instance;
  if (!tracking) {
    Log::Error(
        "[CharacterMilestones] VTrackingManager.Instance null — event character_milestone_unlock "
        "not sent (source=" +
        std::string(source) + ")");
    return;
  }
  tracking->Track(TEvent::MilestoneUnlock, TParams::New()
                                               .Set(TParam::LevelId, level)
                                               .Set(TParam::CharacterId, characterId)
                                               .Set(TParam::Source, source));
  tracking->Track(TEvent::CharacterUnlock, TParams::New()
                                               .Set(TParam::CharacterId, characterId)
                                               .Set(TParam::Method, TVal::Milestone)
                                               .Set(TParam::Price, 0));
}

// Catches up on milestones the player has already passed and returns how many characters it
// unlocked now.
int CharacterMilestones::UnlockEarnedMilestones() {
  EnsureParsed();
  if (_milestones.empty()) return 0;
  const int opened = HighestOpenedLevel();
  int unlocked = 0;
  for (const Milestone& milestone : _milestones) {
    // A level must lie below the highest opened one: milestone 5 is earned once level 6 is open.
    // Skipping owned characters keeps a repeated sweep from reporting them again.
    if (milestone.level >= opened || IsUnlocked(milestone.characterId)) continue;
    // Saved before the event goes out, so the unlock does not depend on a tracking manager being
    // there.
    Unlock(milestone.characterId);
    LogUnlockEvent(milestone.level, milestone.characterId, TVal::SourceSweep);
    Log::Info("[CharacterMilestones] Sweep: unlocked " +
              std::string(GetCharacterName(milestone.characterId)) + " (id " +
              std::to_string(milestone.characterId) + ") — milestone level " +
              std::to_string(milestone.level) + " < opened " + std::to_string(opened));
    ++unlocked;
  }
  return unlocked;
}

}  // namespace kf
