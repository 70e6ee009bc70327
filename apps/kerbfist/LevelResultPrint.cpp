/*
 * Prints the result of one headless level from the same label, run and optional extras, either as
 * an aligned text block or as one JSON line. The text drops the revive and double bonus lines when
 * there is nothing to tell, while the JSON keeps those fields at 0 so that its lines have the same
 * basic shape. The world hash and the menu notes appear in either form only when the caller passes
 * them.
 */
#include "LevelResultPrint.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/NumberText.h"
#include "progression/Config.h"
#include "sim/HeadlessLevelRun.h"
#include "sim/InputRecording.h"

namespace kf {
namespace {

// Used for JSON, where the value must stay a number: 12.34567 is scaled to 12345.67, rounded to
// 12346 and written as 12.346. The text form uses ThreeDecimalsText instead.
double ThreeDecimals(double value) { return std::round(value * 1000) / 1000; }

}  // namespace

// label.difficulty picks the name from Config::Diffuculties without a check, here and in
// PrintLevelJson, so the caller must pass a valid index.
void PrintLevelText(const LevelRunLabel& label, const HeadlessLevelResult& run,
                    std::optional<std::uint64_t> worldHash, const std::optional<MenuNotes>& menu) {
  fmt::print("level {} ({}, fighter {}, {}, seed {}): {}\n", label.level,
             Config::Diffuculties[label.difficulty], label.fighter, label.skill, label.seed,
             run.result);
  fmt::print("  game seconds       {}\n", ThreeDecimalsText(run.gameSeconds));
  fmt::print("  waves cleared      {} of {}\n", run.wavesCleared, run.wavesTotal);
  fmt::print("  kills              {}\n", run.kills);
  fmt::print("  damage dealt       {}\n", ThreeDecimalsText(run.damageDealt));
  fmt::print("  damage taken       {}\n", ThreeDecimalsText(run.damageTaken));
  fmt::print("  ultimates used     {}\n", run.ultimatesUsed);
  fmt::print("  oranges collected  {}\n", run.orangesCollected);
  // revives and reviveSpent share this line, so the oranges spent are shown only when there was at
  // least one revive.
  if (run.revives > 0)
    fmt::print("  revived            {} ({} oranges spent)\n", run.revives, run.reviveSpent);
  if (run.doubleBonus > 0) fmt::print("  double bonus       {}\n", run.doubleBonus);
  fmt::print("  balance (OC)       {}\n", run.balance);
  fmt::print("  opened level       {}\n", run.openedLevel);
  fmt::print("  events sent        {}\n", run.eventsSent);
  if (worldHash) fmt::print("  world hash         {}\n", HashText(*worldHash));
  // What follows comes from the menu alone, so a level played without it ends here; new lines
  // about the level itself belong above this return.
  if (!menu) return;
  fmt::print("  try                {}\n", menu->attempt);
  fmt::print("  upgrades bought    {} for {} oranges, before the level\n", menu->upgradesBought,
             menu->orangesSpent);
  fmt::print("  fighters owned     {}\n", menu->fightersOwned);
}

void PrintLevelJson(const LevelRunLabel& label, const HeadlessLevelResult& run,
                    std::optional<std::uint64_t> worldHash, const std::optional<MenuNotes>& menu) {
  // An ordered object keeps the fields in this order, and the optional ones are appended after
  // them. The frame count is written here but not in the text form.
  nlohmann::ordered_json line = {
      {"level", label.level},
      {"difficulty", Config::Diffuculties[label.difficulty]},
      {"fighter", label.fighter},
      {"skill", label.skill},
      {"seed", label.seed},
      {"result", run.result},
      {"game_seconds", ThreeDecimals(run.gameSeconds)},
      {"frames", run.frames},
      {"waves_cleared", run.wavesCleared},
      {"waves_total", run.wavesTotal},
      {"kills", run.kills},
      {"damage_dealt", ThreeDecimals(run.damageDealt)},
      {"damage_taken", ThreeDecimals(run.damageTaken)},
      {"ultimates_used", run.ultimatesUsed},
      {"oranges_collected", run.orangesCollected},
      {"revives", run.revives},
      {"revive_spent", run.reviveSpent},
      {"double_bonus", run.doubleBonus},
      {"balance", run.balance},
      {"opened_level", run.openedLevel},
      {"events_sent", run.eventsSent},
  };
  // Written as text, not as a number, because many JSON readers hold numbers as doubles, which
  // cannot keep every 64-bit value above 2^53 exact.
  if (worldHash) line["world_hash"] = HashText(*worldHash);
  // Without menu notes these keys are absent, not null, so a reader must test for them.
  if (menu) {
    line["try"] = menu->attempt;
    line["upgrades_bought"] = menu->upgradesBought;
    line["oranges_spent"] = menu->orangesSpent;
    line["fighters_owned"] = menu->fightersOwned;
  }
  fmt::print("{}\n", line.dump());
}

}  // namespace kf
