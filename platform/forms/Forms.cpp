#include "platform/forms/Forms.h"

#include <cstdio>

#include "platform/controls/Control.h"
#include "platform/controls/Timer.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/Screen.h"
#include "platform/pictures/PictureCache.h"

Forms::Forms(Clock& clock, MessageBoxes& boxes, ScreenWindowMaker makeWindow, QString appPath, QString title)
    : scheduler_(clock),
      boxes_(boxes),
      makeWindow_(makeWindow),
      appPath_(std::move(appPath)),
      title_(std::move(title)) {
  scheduler_.deliver = [this](ScheduledTimer* scheduled) {
    // Every timer the forms layer schedules is one of its Timer controls.
    Timer* timer = static_cast<Timer*>(scheduled);
    dispatch([timer] {
      if (timer->event) timer->event();
    });
  };
  scheduler_.passEnded = [this] { paintPending(); };
}

int Forms::MsgBox(const QString& prompt, int style) {
  if (halted_) return kIdCancel;
  // The box shows the screens as they stand, whatever the handler wrote before it.
  paintPending();
  return boxes_.show(prompt, style);
}

QImage Forms::LoadPicture(const QString& path) const {
  PictureRead read = PictureCache::program().read(path);
  if (!read.problem.isEmpty()) throw FormsError(pictureFailure(path, read.problem));
  return read.picture;
}

void Forms::Unload(Screen& screen) {
  if (!screen.isLoaded()) return;
  screen.unload();
}

void Forms::dispatch(const std::function<void()>& handler) {
  if (halted_) return;
  ++depth_;
  try {
    handler();
  } catch (const FormsError& error) {
    fail(error.message(), error.detail());
  } catch (const std::exception& error) {
    fail(QString::fromUtf8(error.what()));
  }
  --depth_;
  if (depth_ > 0) return;
  graveyard_.clear();
  if (!halted_ && !anyLoaded()) end(0);
  // A pass of the timers paints once it is over, not after each of its ticks.
  if (!scheduler_.passing()) paintPending();
}

void Forms::paintPending() {
  for (Screen* screen : screens_)
    if (screen->view()) screen->view()->paintPending();
}

void Forms::fail(const QString& message, const QString& detail) {
  if (halted_) return;
  const QString log = detail.isEmpty() ? message : detail;
  std::fprintf(stderr, "%s: %s\n", title_.toLocal8Bit().constData(), log.toLocal8Bit().constData());
  std::fflush(stderr);
  // Nothing more runs: no tick, no click, no further box of a handler that is still waiting (the box it
  // waits in closes with Cancel). The open box and the screens go first, so that the error stands alone.
  halted_ = true;
  boxes_.closeOpen();
  for (Screen* screen : screens_) Unload(*screen);
  boxes_.show(message, kMsgCritical);
  end(1);
}

void Forms::bury(std::vector<std::unique_ptr<Control>> controls) {
  for (auto& control : controls) graveyard_.push_back(std::move(control));
  if (depth_ == 0) graveyard_.clear();
}

void Forms::end(int exitCode) {
  if (ended_) return;
  ended_ = true;
  halted_ = true;
  if (onEnd) onEnd(exitCode);
}

bool Forms::anyLoaded() const {
  for (const Screen* screen : screens_)
    if (screen->isLoaded()) return true;
  return false;
}
