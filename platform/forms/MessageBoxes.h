#pragma once
#include <QString>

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
