#pragma once
#include <cmath>

// Geometry is kept in twips; 15 twips make one pixel.
inline constexpr int kTwipsPerPixel = 15;

inline float pixelsToTwips(int pixels) {
  return static_cast<float>(pixels * kTwipsPerPixel);
}
inline int twipsToPixels(float twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
