/*
 * Paints a screen's windowless controls onto one widget. Each paint fills the dirty patches with
 * the window's back colour, then asks each visible control that paints on the canvas and meets the
 * dirty region to paint itself in its pixel box.
 */
#include "platform/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/Control.h"
#include "platform/Look.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

Canvas::Canvas(Screen& screen, QWidget* parent) : QWidget(parent), screen_(&screen) {
  // Qt does not erase this widget before painting it, so the fill with the back colour in
  // paintEvent is what clears stale pixels.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect Canvas::box(const Control& control) {
  return QRect(twipsToPixels(control.Left()), twipsToPixels(control.Top()), twipsToPixels(control.Width()),
               twipsToPixels(control.Height()));
}

void Canvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!screen_) return;
  // Qt clips the painter to the region to repaint; controls wholly outside it are skipped.
  const QRegion& dirty = event->region();
  const QColor back = colorFromBgr(screen_->window().backColor);
  for (const QRect& patch : dirty) painter.fillRect(patch, back);
  const auto& controls = screen_->controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    const Control* control = *it;
    if (!control->paintsOnCanvas() || !control->Visible()) continue;
    const QRect box = Canvas::box(*control);
    if (!dirty.intersects(box)) continue;
    control->paint(painter, box);
  }
}
