#pragma once
#include <QColor>
#include <cstdint>

// Colours as the layouts store them: &H00BBGGRR&.
inline QColor colorFromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

inline constexpr std::uint32_t kNoColor = 0xFFFFFFFF;
