/*
 * Clamps wider integers and float twips into the 16-bit range instead of letting them wrap.
 */
#include "platform/numbers/Int16.h"

#include <cmath>
#include <limits>

std::int16_t saturate16(long value) {
  if (value > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (value < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(value);
}

std::int16_t add16(std::int16_t a, int b) {
  return saturate16(static_cast<long>(a) + b);
}

std::int16_t twipsToInt16(float twips) {
  // A NaN would have no rounding and no order, so it reads as 0.
  if (std::isnan(twips)) return 0;
  // nearbyint honours the default rounding mode, round half to even.
  const double rounded = std::nearbyint(static_cast<double>(twips));
  // Rounding comes before the clamp: 32767.5 rounds to 32768, even, then clamps to 32767.
  if (rounded > 32767.0) return 32767;
  if (rounded < -32768.0) return -32768;
  return static_cast<std::int16_t>(rounded);
}
