#pragma once
#include <QIcon>
#include <QString>
#include <vector>

#include "platform/MessageBoxes.h"

class QMessageBox;

// Application-modal QMessageBox titled with the program's name. Its own event loop keeps the timers
// ticking while it is open.
class QtMessageBoxes : public MessageBoxes {
 public:
  QtMessageBoxes(QString title, QIcon windowIcon);
  int show(const QString& prompt, int style) override;
  void closeOpen() override;

 private:
  QString title_;
  QIcon windowIcon_;
  // Innermost last: a tick may open a box while another box is open.
  std::vector<QMessageBox*> open_;
};
