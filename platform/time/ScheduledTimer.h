#pragma once
#include <cstdint>

class Scheduler;

// What the scheduler needs of a timer: its period and whether it is armed, and the scheduler's own
// bookkeeping for it. The forms layer's Timer is one.
class ScheduledTimer {
 public:
  // Milliseconds between ticks.
  virtual int period() const = 0;
  // Ticks are due while it is armed.
  virtual bool armed() const = 0;

 protected:
  ~ScheduledTimer() = default;

 private:
  friend class Scheduler;
  std::int64_t due_ = 0;
  std::uint64_t serial_ = 0;
  bool running_ = false;
};
