/*
 * Presents the canvas to screen readers as a client area whose children are Qt's own widget
 * children first, then the visible labels in control order. Every method asks the canvas for
 * shownLabels afresh, so the indices follow the labels' current visibility.
 */
#include "platform/view/CanvasAccessible.h"

#include "platform/view/Canvas.h"

CanvasAccessible::CanvasAccessible(Canvas* canvas) : QAccessibleWidget(canvas, QAccessible::Client) {}

QAccessibleInterface* CanvasAccessible::factory(const QString&, QObject* object) {
  // The canvas has no meta-object of its own, so it is asked for under each of its base classes' names.
  auto* canvas = dynamic_cast<Canvas*>(object);
  return canvas ? new CanvasAccessible(canvas) : nullptr;
}

Canvas* CanvasAccessible::canvas() const {
  return static_cast<Canvas*>(widget());
}

int CanvasAccessible::childCount() const {
  return QAccessibleWidget::childCount() + static_cast<int>(canvas()->shownLabels().size());
}

QAccessibleInterface* CanvasAccessible::child(int index) const {
  // With 3 widget children, index 4 is label 4 - 3 = 1, the second visible label; an index past
  // the last label gives null.
  const int widgets = QAccessibleWidget::childCount();
  if (index < widgets) return QAccessibleWidget::child(index);
  const std::vector<QAccessibleInterface*> labels = canvas()->shownLabels();
  const size_t label = static_cast<size_t>(index - widgets);
  return label < labels.size() ? labels[label] : nullptr;
}

int CanvasAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const std::vector<QAccessibleInterface*> labels = canvas()->shownLabels();
  // Labels are matched first; anything else gets Qt's own numbering.
  for (size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == child) return QAccessibleWidget::childCount() + static_cast<int>(i);
  return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* CanvasAccessible::childAt(int x, int y) const {
  // The buttons lie above the canvas, so a point inside both a button and a label gives the
  // button.
  if (QAccessibleInterface* button = QAccessibleWidget::childAt(x, y)) return button;
  for (QAccessibleInterface* label : canvas()->shownLabels())
    if (label->rect().contains(x, y)) return label;
  return nullptr;
}
