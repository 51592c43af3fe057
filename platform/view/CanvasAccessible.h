#pragma once
#include <QAccessibleWidget>

class Canvas;

// A screen's canvas as a screen reader sees it: the buttons above it, as Qt gives them, and the labels
// painted on it that are visible, in control order. Images stay out: see Canvas.
class CanvasAccessible : public QAccessibleWidget {
 public:
  explicit CanvasAccessible(Canvas* canvas);

  // Qt's factory for the canvases; the buttons and windows keep Qt's own interfaces.
  static QAccessibleInterface* factory(const QString& className, QObject* object);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  Canvas* canvas() const;
};
