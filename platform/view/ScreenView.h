#pragma once
#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QRect>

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
class ScreenView : public QMainWindow {
 public:
  explicit ScreenView(Screen& screen);

  void sync(Control* control);
  // Gives the focus to the button with the lowest tab position.
  void focusFirst();
  // Forgets the screen's controls; called when the screen is unloaded.
  void detach();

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
};
