#pragma once
// Random picks from authored arrays. An empty array would give nothing to
// play: the pick is skipped with an error line naming the fighter and the
// field, and play goes on.
#include <cstddef>
#include <string_view>

namespace kf {

class Random;

// An index in [0, count), or -1 (and the error line) when count is 0.
int RandomIndex(Random& random, std::size_t count, std::string_view fighter,
                std::string_view field);

}  // namespace kf
