#pragma once
#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QRect>
#include <QRegion>

#include "platform/forms/ScreenWindow.h"

class ButtonWidget;
class Canvas;
class Control;
class QMenu;
class Screen;

// One QIcon for each icon picture, shared by every window for the whole run: a new QIcon for each window
// would add its own pixmaps to Qt's pixmap cache at every load.
const QIcon& sharedIcon(const char* resourcePath);

// The window of a loaded screen: a menu bar if the layout has one, a canvas that paints the images and
// labels, and real buttons above it for focus, Tab order, Enter and Space.
class ScreenView : public QMainWindow, public ScreenWindow {
 public:
  explicit ScreenView(Screen& screen);
  // The forms layer's maker of windows: a ScreenView for each screen it loads.
  static ScreenWindow* make(Screen& screen);
  // The window of a loaded screen; null while it is not loaded.
  static ScreenView* of(const Screen& screen);

  void showWindow() override;
  void hideWindow() override;
  void sync(Control* control) override;
  void paintPending() override;
  void focusFirst() override;
  void detach() override;
  void closeLater() override;

  Canvas* canvas() const { return canvas_; }
  ButtonWidget* buttonFor(const Control* control) const { return buttons_.value(control); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenu();
  void buildButtons();
  void noteShownBoxes();

  Screen* screen_;
  Canvas* canvas_;
  QMap<const Control*, ButtonWidget*> buttons_;
  // Where each image and label was last shown on the canvas, in pixels; empty while hidden.
  QHash<const Control*, QRect> shown_;
  // What the writes since the last paint changed on the canvas.
  QRegion pending_;
};
