/*
 * Folds chosen values of the world and the level into one running 64-bit hash. Each step depends
 * on the ones before, so the order of the Add calls and of the objects found is part of the
 * result. Adding or moving a value changes the hashes, and those stored earlier no longer compare.
 */
#include "sim/WorldHash.h"

#include <bit>

#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// FNV-1a over the value's bytes, lowest first, so every build agrees.
class Fingerprint {
 public:
  // The value 0x0102 goes in as 0x02, 0x01 and six zero bytes, whatever the machine's byte order.
  void Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xff;
      hash_ *= 1099511628211ull;
    }
  }
  // Hashes the bits, not the number, so the smallest rounding difference shows and 0.0 differs
  // from -0.0.
  void Add(float value) { Add(std::uint64_t{std::bit_cast<std::uint32_t>(value)}); }
  void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
  void Add(vec3 point) {
    Add(point.x);
    Add(point.y);
    Add(point.z);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t WorldHash(World& world, const GamePlayManager& level) {
  Fingerprint print;
  print.Add(static_cast<std::uint64_t>(world.time().frameCount));
  print.Add(world.time().time);
  Random draws = world.random();  // a copy: looking must not move the game's draws
  print.Add(std::uint64_t{draws.NextUInt()});
  for (const CharacterControl* fighter : world.FindObjectsOfType<CharacterControl>()) {
    print.Add(fighter->transform().position());
    print.Add(fighter->_currentHealth);
    print.Add(static_cast<std::uint64_t>(fighter->_state));
  }
  for (const Rigidbody* body : world.FindObjectsOfType<Rigidbody>()) {
    print.Add(body->transform().position());
    print.Add(body->velocity());
  }
  for (const int counter : {level._tkKills, level._tkWavesCleared, level._collectedOranges})
    print.Add(static_cast<std::uint64_t>(counter));
  print.Add(level._tkDmgDealt);
  print.Add(level._tkDmgTaken);
  return print.value();
}

}  // namespace kf
