#include "platform/controls/Label.h"

#include <QPainter>

Label::Label(Screen& screen, QString name) : CaptionedControl(screen, std::move(name)) {}

void Label::paint(QPainter& painter, const QRect& box) const {
  painter.fillRect(box, BackColor());
  painter.setPen(ForeColor());
  painter.setFont(Font());
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Caption());
}
