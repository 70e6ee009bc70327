#pragma once
// Invariant number texts for logs, analytics and stores: decimal point ".",
// no group separators, whatever the machine's locale.
#include <cstddef>
#include <string>

namespace kf {

// Shortest text that reads back to the same value (0.3, 2, -1, 0.05).
std::string ShortestText(float value);
std::string ShortestText(double value);
// The same text written into `room`, which holds at least kShortestTextRoom
// characters, for lines put together without allocating; returns its length.
inline constexpr std::size_t kShortestTextRoom = 32;
std::size_t WriteShortestText(float value, char* room);
std::size_t WriteShortestText(double value, char* room);

// At most `maxDecimals` decimals, rounded, trailing zeros and a bare point
// dropped: "0.###" is MaxDecimalsText(v, 3), "0.######" is MaxDecimalsText(v, 6).
std::string MaxDecimalsText(double value, int maxDecimals);
inline std::string ThreeDecimalsText(float value) { return MaxDecimalsText(value, 3); }
inline std::string SixDecimalsText(double value) { return MaxDecimalsText(value, 6); }

// Exactly one decimal with a point: 37.5, 100.0.
std::string OneDecimalText(double value);

// Nearest integer, halves to even (24.5 -> 24, 25.5 -> 26).
double RoundHalfEven(double value);
int RoundHalfEvenToInt(double value);

}  // namespace kf
