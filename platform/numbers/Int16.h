#pragma once
#include <cstdint>

// Arithmetic on 16-bit signed fields. Results outside the range saturate at -32768 and 32767 instead of
// wrapping or trapping: a value that runs past the end stays at the end, and nothing crashes.

// A flag holds -1 for True and 0 for False.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

std::int16_t saturate16(long value);
std::int16_t add16(std::int16_t a, int b);

// Geometry read from a control: single-precision twips rounded half to even, then saturated.
std::int16_t twipsToInt16(float twips);
