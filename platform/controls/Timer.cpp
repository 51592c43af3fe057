/*
 * Keeps a timer's interval and enabled state, and asks its scheduler to rearm it after each change
 * until the timer is detached.
 */
#include "platform/controls/Timer.h"

#include "platform/time/Scheduler.h"

Timer::Timer(ControlHost& host, QString name, Scheduler& scheduler)
    : Control(host, std::move(name)), scheduler_(&scheduler) {
  setVisible(false);
  scheduler.add(this);
}

Timer::~Timer() {
  detach();
}

void Timer::detach() {
  if (!scheduler_) return;
  Scheduler* scheduler = scheduler_;
  scheduler_ = nullptr;
  // The pointer is cleared before removal, so a second detach, such as the destructor's after an
  // unload, returns at once.
  scheduler->remove(this);
}

void Timer::setInterval(int ms) {
  interval_ = ms < 0 ? 0 : ms;
  if (scheduler_) scheduler_->rearm(this);
}

void Timer::setEnabled(bool enabled) {
  // Enabling a timer that is already enabled does not restart its count.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (scheduler_) scheduler_->rearm(this);
}
