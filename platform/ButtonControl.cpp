/*
 * Setters for a button's caption, colours, font and accessible name. Each stores a new value and
 * calls changed() so the screen hears of it, but returns early when the value is unchanged.
 */
#include "platform/ButtonControl.h"

void ButtonControl::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  changed();
}

void ButtonControl::setBackColor(const QColor& color) {
  if (color == backColor_) return;
  backColor_ = color;
  changed();
}

void ButtonControl::setForeColor(const QColor& color) {
  if (color == foreColor_) return;
  foreColor_ = color;
  changed();
}

void ButtonControl::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  changed();
}

void ButtonControl::setAccessibleName(const QString& name) {
  if (name == accessibleName_) return;
  accessibleName_ = name;
  changed();
}
