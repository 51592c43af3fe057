#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/time/Clock.h"
#include "platform/time/ScheduledTimer.h"

Scheduler::Scheduler(Clock& clock) : clock_(clock) {
  clock_.attach(this);
}

void Scheduler::add(ScheduledTimer* timer) {
  timer->serial_ = nextSerial_++;
  timers_.push_back(timer);
  rearm(timer);
}

void Scheduler::remove(ScheduledTimer* timer) {
  std::erase(timers_, timer);
  wake();
}

void Scheduler::rearm(ScheduledTimer* timer) {
  timer->due_ = clock_.nowMs() + timer->period();
  wake();
}

ScheduledTimer* Scheduler::earliestDue() const {
  ScheduledTimer* best = nullptr;
  for (ScheduledTimer* t : timers_) {
    if (!t->armed() || t->running_) continue;
    if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->serial_ < best->serial_)) best = t;
  }
  return best;
}

std::optional<std::int64_t> Scheduler::nextDue() const {
  if (ScheduledTimer* t = earliestDue()) return t->due_;
  return std::nullopt;
}

bool Scheduler::fireNext(std::int64_t upTo) {
  ScheduledTimer* timer = earliestDue();
  if (!timer || timer->due_ > upTo) return false;
  // The next tick is one Interval after this one; ticks missed while the program was busy are skipped.
  timer->due_ += timer->period();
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

void Scheduler::skipMissed(ScheduledTimer* timer) const {
  const std::int64_t now = clock_.nowMs();
  if (timer->due_ <= now) timer->due_ += ((now - timer->due_) / timer->period() + 1) * timer->period();
}

void Scheduler::runDue() {
  // One pass: each timer that was due when it began fires once, then the event loop has its turn. A
  // fired timer's next tick lies after the time it fired, so it is not due again in this pass; what
  // falls due while the handlers run waits for the next pass, after the input and paints that came
  // meanwhile. Reading the clock anew for each timer would let slow handlers keep something always due,
  // and the window would never answer again.
  const std::int64_t passBegan = clock_.nowMs();
  ++passes_;
  while (fireNext(passBegan)) {
  }
  --passes_;
  if (passEnded) passEnded();
  wake();
}

void Scheduler::wake() {
  clock_.wakeAt(nextDue());
}
