#pragma once
#include <algorithm>

#include "platform/Clock.h"
#include "platform/Scheduler.h"

// Virtual time for the tests: nothing happens until advance() moves the clock, and then every tick that
// falls due fires in order of due time, then of control order. A scripted message box may advance the
// clock while it is open, as real time passes while a real box is open.
class ManualClock : public Clock {
 public:
  std::int64_t nowMs() const override { return now_; }
  void wakeAt(std::optional<std::int64_t>) override {}

  void advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    while (const auto due = scheduler_->nextDue()) {
      if (*due > target) break;
      now_ = std::max(now_, *due);
      scheduler_->fireNext(now_);
    }
    now_ = std::max(now_, target);
  }

 private:
  std::int64_t now_ = 0;
};
