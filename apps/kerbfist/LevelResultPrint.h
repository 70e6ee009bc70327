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

// `worldHash` adds the hash of the level's end as the last line (or field).
void PrintLevelText(const LevelRunLabel& label, const HeadlessLevelResult& run,
                    std::optional<std::uint64_t> worldHash = std::nullopt);
void PrintLevelJson(const LevelRunLabel& label, const HeadlessLevelResult& run,
                    std::optional<std::uint64_t> worldHash = std::nullopt);

}  // namespace kf
