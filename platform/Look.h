#pragma once
#include <QColor>
#include <QFont>
#include <cstdint>

// Colours as the layouts store them: &H00BBGGRR&.
inline QColor colorFromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

inline constexpr std::uint32_t kNoColor = 0xFFFFFFFF;

// Every font of the game is bold, not italic, not underlined.
struct FontSpec {
  const char* face = nullptr;
  double points = 0;

  QFont font() const {
    QFont f(QString::fromUtf8(face));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
  }
};
