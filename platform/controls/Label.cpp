/*
 * Paints the caption over the back colour, in the label's font and fore colour, word-wrapped from
 * the box's top-left corner.
 */
#include "platform/controls/Label.h"

#include <QPainter>

Label::Label(ControlHost& host, QString name) : CaptionedControl(host, std::move(name)) {}

void Label::paint(QPainter& painter, const QRect& box) const {
  painter.fillRect(box, BackColor());
  painter.setPen(ForeColor());
  painter.setFont(Font());
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Caption());
}
