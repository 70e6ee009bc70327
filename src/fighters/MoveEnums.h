#pragma once
// The enumerations of the move records. Their numbers are written in content
// and compared by the fighter's rules, so they are fixed. Each has its names in
// value order, which the loader uses to read a value written by name.
#include <array>
#include <string_view>

namespace kf {

// Only PowerAttack changes behaviour; FlyingAttack is a label for authors.
enum class AttackStyle : int { NormalAttack = 0, FlyingAttack = 1, PowerAttack = 2 };

// Picks the victim's reaction family and the dodge rules.
enum class AttackType : int {
  FaceAttack = 0,
  BoddyAttack = 1,
  LegAttack = 2,
  GroundAttack = 3,
  JumpAttack = 4,
};

// The side of a blow. A value other than Left or Right is possible in content
// and gives the victim no reaction clip, so it is kept when loaded.
enum class AttackDirection : int { Left = 0, Right = 1 };

// The hand a weapon's moves are made for, or the hand a weapon is held in.
enum class Hand : int { Left = 0, Right = 1, Both = 2 };

// The fighter's gender; a Female fighter's voice sounds carry the prefix "F".
enum class cinsiyet : int { Male = 0, Female = 1 };

inline constexpr std::array<std::string_view, 3> kAttackStyleNames = {
    "NormalAttack", "FlyingAttack", "PowerAttack"};
inline constexpr std::array<std::string_view, 5> kAttackTypeNames = {
    "FaceAttack", "BoddyAttack", "LegAttack", "GroundAttack", "JumpAttack"};
inline constexpr std::array<std::string_view, 2> kAttackDirectionNames = {"Left", "Right"};
inline constexpr std::array<std::string_view, 3> kHandNames = {"Left", "Right", "Both"};
inline constexpr std::array<std::string_view, 2> kCinsiyetNames = {"Male", "Female"};

}  // namespace kf
