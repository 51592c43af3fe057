/*
 * Declares the windowless label: setters skip values the label already holds, and the screen's
 * canvas calls paint with the label's box.
 */
#pragma once
#include <QColor>
#include <QFont>

#include "platform/WindowlessControl.h"

// A windowless text: opaque background, left-aligned, no border, fixed size.
class Label : public WindowlessControl {
 public:
  Label(Screen& screen, QString name);

  const QString& Caption() const { return caption_; }
  const QColor& BackColor() const { return backColor_; }
  const QColor& ForeColor() const { return foreColor_; }
  const QFont& Font() const { return font_; }
  void setCaption(const QString& caption);
  void setBackColor(const QColor& color);
  void setForeColor(const QColor& color);
  void setFont(const QFont& font);

  // The whole box is filled before the text is drawn, so whatever lies under the label never shows
  // through.
  void paint(QPainter& painter, const QRect& box) const override;

 private:
  QString caption_;
  QColor backColor_;
  QColor foreColor_;
  QFont font_;
};
