#pragma once
// Money-like products (upgrade prices, the chapter bonus, the offline reward)
// become whole oranges here: computed in double precision, rounded to the
// nearest integer with halves to even, and clamped into the 32-bit range, so
// that no product can wrap around into a negative amount.
namespace kf {

// NaN gives 0.
int RoundMoney(double product);

// balance + amount, held at the ends of the 32-bit range instead of wrapping
// round (an absurd remote multiplier can make a bonus the largest integer).
int AddMoney(int balance, int amount);

}  // namespace kf
