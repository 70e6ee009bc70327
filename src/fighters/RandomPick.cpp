/*
 * Draws an index for a caller's array; an empty array gives an error line and -1, which the caller
 * must test before indexing.
 */
#include "fighters/RandomPick.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace kf {

int RandomIndex(Random& random, std::size_t count, std::string_view fighter,
                std::string_view field) {
  if (count == 0) {
    Log::Error("[CharacterControl] " + std::string(fighter) + ": '" + std::string(field) +
               "' is empty — nothing to pick, skipped");
    return -1;
  }
  return random.Range(0, static_cast<int>(count));
}

}  // namespace kf
