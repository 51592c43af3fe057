#pragma once
#include <QFont>
#include <QString>

// Every font of the game is bold, not italic, not underlined.
struct LayoutFont {
  const char* face = nullptr;
  double points = 0;

  QFont font() const {
    QFont f(QString::fromUtf8(face));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
  }
};
