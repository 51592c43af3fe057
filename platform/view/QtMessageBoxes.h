#pragma once
#include <QIcon>
#include <QObject>
#include <QString>
#include <vector>

#include "platform/forms/MessageBoxes.h"

class QMessageBox;
class QWidget;

// Application-modal QMessageBox titled with the program's name. Its own event loop keeps the timers
// ticking while it is open. A window that a tick shows while a box is open comes up below the box: the
// box is raised and keeps the focus, with or without a window manager.
class QtMessageBoxes : public MessageBoxes, public QObject {
 public:
  QtMessageBoxes(QString title, QIcon windowIcon);
  int show(const QString& prompt, int style) override;
  void closeOpen() override;
  // Whether a modal box that is open blocks the widget's window. Qt keeps the window system's clicks and
  // keys from such a window, but not a click a program makes on a widget, as an accessibility client's
  // action does: those are dropped here, so that such a client plays as the mouse does.
  static bool blocks(const QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString title_;
  QIcon windowIcon_;
  // Innermost last: a tick may open a box while another box is open.
  std::vector<QMessageBox*> open_;
};
