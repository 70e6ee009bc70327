#pragma once
// The result block of one level played headless, as `sim` and `replay` print
// it: a few lines of text, or one JSON object.
#include <cstdint>
#include <optional>
#include <string>

namespace kf {

struct HeadlessLevelResult;

// What was played: the line that heads the block.
struct LevelRunLabel {
  int level = 1;
  int difficulty = 1;
  int fighter = 0;
  std::string skill;  // the autopilot's; "player" for a person's recording
  std::uint64_t seed = 1;
};

// What the main menu did before a level played through it.
struct MenuNotes {
  int attempt = 1;  // the level's first try, second, ...
  int upgradesBought = 0;
  int orangesSpent = 0;
  int fightersOwned = 0;
};

// `worldHash` adds the hash of the level's end as the last line (or field);
// `menu` adds what the menu did before the level.
void PrintLevelText(const LevelRunLabel& label, const HeadlessLevelResult& run,
                    std::optional<std::uint64_t> worldHash = std::nullopt,
                    const std::optional<MenuNotes>& menu = std::nullopt);
void PrintLevelJson(const LevelRunLabel& label, const HeadlessLevelResult& run,
                    std::optional<std::uint64_t> worldHash = std::nullopt,
                    const std::optional<MenuNotes>& menu = std::nullopt);

}  // namespace kf
