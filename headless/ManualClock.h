#pragma once
#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>

#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

// Virtual time for the tests. Like the program's clock, it wakes the scheduler only at the time the
// scheduler last asked for, and a wake-up is used up once it has fired, as a single-shot timer is: a
// scheduler that forgets to ask again stops ticking here as it would in the program. Between two passes
// of the timers the event loop has its turn, as in the program: the events posted meanwhile (input,
// paints) are delivered before the next pass. A scripted message box may advance the clock while it is
// open, as real time passes while a real box is open; a busy handler may spend time, which passes
// without the event loop running.
class ManualClock : public Clock {
 public:
  std::int64_t nowMs() const override { return now_; }
  void wakeAt(std::optional<std::int64_t> dueMs) override { wake_ = dueMs; }

  void advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    while (wake_ && *wake_ <= target) {
      const std::int64_t passAt = std::max(now_, *wake_);
      now_ = passAt;
      wake_.reset();
      ++passes_;
      scheduler_->runDue();
      QCoreApplication::sendPostedEvents();
      // Something may have fallen due while the handlers took their time; with no time spent, a wake-up
      // at or before now would come back for ever.
      if (wake_ && *wake_ <= now_ && now_ == passAt)
        qFatal("the scheduler asks to be woken at %lld, at or before now (%lld)",
               static_cast<long long>(*wake_), static_cast<long long>(now_));
    }
    now_ = std::max(now_, target);
  }

  // Time a handler takes: the clock moves on, and nothing else runs meanwhile.
  void spend(std::int64_t ms) { now_ += ms; }

  // Passes of the timers so far, counting the one that runs now.
  int passes() const { return passes_; }

 private:
  std::int64_t now_ = 0;
  std::optional<std::int64_t> wake_;
  int passes_ = 0;
};
