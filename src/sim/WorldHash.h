#pragma once
// A fingerprint of a level's state: every fighter's place, health and state,
// every body's place and speed, the game's random generator, the game clock and
// the level's counters. Two runs that played the same game end with the same
// value; a replay that went its own way almost surely does not.
#include <cstdint>

namespace kf {

class GamePlayManager;
class World;

std::uint64_t WorldHash(World& world, const GamePlayManager& level);

}  // namespace kf
