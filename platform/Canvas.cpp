#include "platform/Canvas.h"

#include <QPainter>

#include "platform/Look.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

Canvas::Canvas(Screen& screen, QWidget* parent) : QWidget(parent), screen_(&screen) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!screen_) return;
  painter.fillRect(rect(), colorFromBgr(screen_->window().backColor));
  const auto& controls = screen_->controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    const Control* control = *it;
    if (!control->Visible()) continue;
    const QRect box(twipsToPixels(control->Left()), twipsToPixels(control->Top()),
                    twipsToPixels(control->Width()), twipsToPixels(control->Height()));
    if (control->kind() == ControlKind::Image) {
      painter.drawImage(box.topLeft(), static_cast<const Image*>(control)->Picture());
    } else if (control->kind() == ControlKind::Label) {
      const auto* label = static_cast<const Label*>(control);
      painter.fillRect(box, label->backColor);
      painter.setPen(label->foreColor);
      painter.setFont(label->font);
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->caption);
    }
  }
}
