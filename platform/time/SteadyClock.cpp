#include "platform/time/SteadyClock.h"

#include <algorithm>

#include "platform/time/Scheduler.h"

SteadyClock::SteadyClock() {
  elapsed_.start();
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&wake_, &QTimer::timeout, [this] {
    if (scheduler_) scheduler_->runDue();
  });
}

std::int64_t SteadyClock::nowMs() const {
  return elapsed_.elapsed();
}

void SteadyClock::wakeAt(std::optional<std::int64_t> dueMs) {
  if (!dueMs) {
    wake_.stop();
    return;
  }
  // The scheduler asks again after every tick, mostly for the time already asked for: starting the Qt
  // timer anew would only take it out of the event loop's timers and put it back.
  if (wake_.isActive() && armedFor_ == *dueMs) return;
  armedFor_ = *dueMs;
  // The scheduler is never woken with nothing due. A precise Qt timer does not fire before its interval
  // is over, on the same monotonic clock as elapsed_, and the interval runs from a now rounded down to
  // the millisecond: when it fires, nowMs() has reached the due time. A timer stopped or restarted
  // meanwhile moves the earliest due time, and the scheduler asks again at once, which re-arms or stops
  // this one before the event loop can deliver it. Were it woken early all the same, the pass would fire
  // nothing and ask again, and the timers would run on.
  wake_.start(static_cast<int>(std::max<std::int64_t>(0, *dueMs - nowMs())));
}
