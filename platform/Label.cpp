/*
 * Holds a label's caption, colours and font, and tells the screen of each write that changes one
 * of them. It paints the label as an opaque box with word-wrapped text starting at the top-left.
 */
#include "platform/Label.h"

#include <QPainter>

Label::Label(Screen& screen, QString name) : WindowlessControl(screen, std::move(name)) {}

void Label::setCaption(const QString& caption) {
  // An equal value returns early, so rewriting a property repaints nothing.
  if (caption == caption_) return;
  caption_ = caption;
  changed();
}

void Label::setBackColor(const QColor& color) {
  if (color == backColor_) return;
  backColor_ = color;
  changed();
}

void Label::setForeColor(const QColor& color) {
  if (color == foreColor_) return;
  foreColor_ = color;
  changed();
}

void Label::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  changed();
}

void Label::paint(QPainter& painter, const QRect& box) const {
  painter.fillRect(box, backColor_);
  painter.setPen(foreColor_);
  painter.setFont(font_);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption_);
}
