#pragma once
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/ScreenWindow.h"
#include "platform/time/Scheduler.h"

class Clock;
class Control;
class MessageBoxes;
class Screen;

// The forms layer: screens, timers, message boxes and pictures, and the one dispatcher through which
// every event runs.
class Forms {
 public:
  // makeWindow: the window of each screen at its load (ScreenView::make). appPath: the folder of the
  // executable (App.Path), without a separator at its end.
  Forms(Clock& clock, MessageBoxes& boxes, ScreenWindowMaker makeWindow, QString appPath, QString title);

  Scheduler& scheduler() { return scheduler_; }
  const QString& AppPath() const { return appPath_; }

  // A modal box; gives 1 for OK and 2 for Cancel. Timers tick on while it is open.
  int MsgBox(const QString& prompt, int style);
  // Reads a bitmap file, anew on every call, through the program's PictureCache: the same bytes as at
  // its last read give the picture kept from them. Throws FormsError when it cannot.
  QImage LoadPicture(const QString& path) const;
  // Window and controls gone, timers stopped, variables kept. A screen not loaded is left alone; a
  // handler of the screen may go on running.
  void Unload(Screen& screen);

  // Runs one event's handler to its end. An error that no handler catches goes to fail(). Once the
  // outermost handler has returned, the program ends if no screen is loaded.
  void dispatch(const std::function<void()>& handler);
  // The one path of an uncaught error: any open box closes, a critical box shows the message, and
  // standard error gets the detail (the message when there is none); then the program ends with status 1.
  void fail(const QString& message, const QString& detail = {});

  // An event's handler or a pass of the timers is running: what it writes is painted once it is over.
  bool handling() const { return depth_ > 0 || scheduler_.passing(); }
  // Paints what the writes since the last paint changed, on every window.
  void paintPending();

  // Told once, when the program ends, with its exit status.
  std::function<void(int)> onEnd;

  void addScreen(Screen* screen) { screens_.push_back(screen); }
  ScreenWindow* makeWindow(Screen& screen) const { return makeWindow_(screen); }
  // Controls of an unloaded screen live on until the running event is over.
  void bury(std::vector<std::unique_ptr<Control>> controls);

 private:
  void end(int exitCode);
  bool anyLoaded() const;

  Scheduler scheduler_;
  MessageBoxes& boxes_;
  ScreenWindowMaker makeWindow_;
  QString appPath_;
  QString title_;
  std::vector<Screen*> screens_;
  std::vector<std::unique_ptr<Control>> graveyard_;
  int depth_ = 0;
  bool halted_ = false;
  bool ended_ = false;
};
