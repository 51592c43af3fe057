#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/controls/Timer.h"
#include "platform/time/Clock.h"

Scheduler::Scheduler(Clock& clock) : clock_(clock) {
  clock_.attach(this);
}

void Scheduler::add(Timer* timer) {
  timer->serial_ = nextSerial_++;
  timers_.push_back(timer);
  rearm(timer);
}

void Scheduler::remove(Timer* timer) {
  std::erase(timers_, timer);
  wake();
}

void Scheduler::rearm(Timer* timer) {
  timer->due_ = clock_.nowMs() + timer->interval_;
  wake();
}

Timer* Scheduler::earliestDue() const {
  Timer* best = nullptr;
  for (Timer* t : timers_) {
    if (!t->armed() || t->running_) continue;
    if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->serial_ < best->serial_)) best = t;
  }
  return best;
}

std::optional<std::int64_t> Scheduler::nextDue() const {
  if (Timer* t = earliestDue()) return t->due_;
  return std::nullopt;
}

bool Scheduler::fireNext(std::int64_t upTo) {
  Timer* timer = earliestDue();
  if (!timer || timer->due_ > upTo) return false;
  // The next tick is one Interval after this one; ticks missed while the program was busy are skipped.
  timer->due_ += timer->interval_;
  skipMissed(timer);
  timer->running_ = true;
  // Armed before the handler runs: a handler that waits in a message box must not hold up the others,
  // whose ticks the box's own event loop delivers.
  wake();
  if (deliver) deliver(timer);
  // The handler may have unloaded the timer's screen, and the timer may be gone: touch it only while
  // it is still scheduled.
  if (std::find(timers_.begin(), timers_.end(), timer) != timers_.end()) {
    timer->running_ = false;
    if (timer->armed()) skipMissed(timer);
  }
  wake();
  return true;
}

void Scheduler::skipMissed(Timer* timer) const {
  const std::int64_t now = clock_.nowMs();
  if (timer->due_ <= now) timer->due_ += ((now - timer->due_) / timer->interval_ + 1) * timer->interval_;
}

void Scheduler::runDue() {
  while (fireNext(clock_.nowMs())) {
  }
  wake();
}

void Scheduler::wake() {
  clock_.wakeAt(nextDue());
}
