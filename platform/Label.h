#pragma once
#include <QColor>
#include <QFont>

#include "platform/Control.h"

// A windowless text: opaque background, left-aligned, no border, fixed size.
class Label : public Control {
 public:
  Label(Screen& screen, QString name);

  QString caption;
  QColor backColor;
  QColor foreColor;
  QFont font;
};
