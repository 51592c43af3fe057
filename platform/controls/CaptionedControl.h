#pragma once
#include <QColor>
#include <QFont>
#include <QString>

#include "platform/controls/Control.h"

// What labels and buttons share: a caption in a font and a colour on a background.
class CaptionedControl : public Control {
 public:
  using Control::Control;

  const QString& Caption() const { return caption_; }
  const QColor& BackColor() const { return backColor_; }
  const QColor& ForeColor() const { return foreColor_; }
  const QFont& Font() const { return font_; }
  void setCaption(const QString& caption) { assign(caption_, caption); }
  void setBackColor(const QColor& color) { assign(backColor_, color); }
  void setForeColor(const QColor& color) { assign(foreColor_, color); }
  void setFont(const QFont& font) { assign(font_, font); }

 private:
  QString caption_;
  QColor backColor_;
  QColor foreColor_ = Qt::black;
  QFont font_;
};
