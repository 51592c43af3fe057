/*
 * Describes one label to screen readers as a read-only notification whose only text is its
 * caption, placed where the canvas shows it. The canvas is held through a QPointer, so once the
 * canvas is destroyed the interface is invalid and has no window, no parent and an empty rect.
 */
#include "platform/view/LabelAccessible.h"

#include <QWidget>
#include <QWindow>

#include "platform/controls/Label.h"
#include "platform/view/Canvas.h"

LabelAccessible::LabelAccessible(const Label& label, Canvas& canvas) : label_(label), canvas_(&canvas) {}

bool LabelAccessible::isValid() const {
  return !canvas_.isNull();
}

QWindow* LabelAccessible::window() const {
  return canvas_ ? canvas_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* LabelAccessible::parent() const {
  return canvas_ ? QAccessible::queryAccessibleInterface(canvas_.data()) : nullptr;
}

QString LabelAccessible::text(QAccessible::Text type) const {
  return type == QAccessible::Name ? label_.Caption() : QString();
}

QRect LabelAccessible::rect() const {
  if (!canvas_) return {};
  // The box is relative to the canvas; accessibility rects are in screen coordinates, so it is
  // shifted by the canvas's global origin.
  return Canvas::box(label_).translated(canvas_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State LabelAccessible::state() const {
  QAccessible::State state;
  state.readOnly = true;
  state.invisible = !label_.Visible() || !canvas_ || !canvas_->isVisible();
  return state;
}
