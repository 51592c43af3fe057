#pragma once
#include <QIcon>
#include <QString>
#include <vector>

class QMessageBox;

// MsgBox styles and results.
inline constexpr int kMsgOk = 0;
inline constexpr int kMsgCritical = 16;
inline constexpr int kMsgOkCancelCritical = 17;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Modal message boxes. The program shows real ones; the tests script the answers.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the prompt and waits for the player; gives 1 for OK, 2 for Cancel.
  virtual int show(const QString& prompt, int style) = 0;
  // Closes the boxes that are open, as Cancel would; each show() waiting on one returns. Boxes that
  // are never on screen have nothing to close.
  virtual void closeOpen() {}
};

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
