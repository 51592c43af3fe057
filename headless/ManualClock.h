#pragma once
#include <QtGlobal>
#include <algorithm>

#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

// Virtual time for the tests. Like the program's clock, it wakes the scheduler only at the time the
// scheduler last asked for, and a wake-up is used up once it has fired, as a single-shot timer is: a
// scheduler that forgets to ask again stops ticking here as it would in the program. A scripted
// message box may advance the clock while it is open, as real time passes while a real box is open.
class ManualClock : public Clock {
 public:
  std::int64_t nowMs() const override { return now_; }
  void wakeAt(std::optional<std::int64_t> dueMs) override { wake_ = dueMs; }

  void advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    while (wake_ && *wake_ <= target) {
      now_ = std::max(now_, *wake_);
      wake_.reset();
      scheduler_->runDue();
      if (wake_ && *wake_ <= now_)
        qFatal("the scheduler asks to be woken at %lld, at or before now (%lld)",
               static_cast<long long>(*wake_), static_cast<long long>(now_));
    }
    now_ = std::max(now_, target);
  }

  std::optional<std::int64_t> wake() const { return wake_; }

 private:
  std::int64_t now_ = 0;
  std::optional<std::int64_t> wake_;
};
