#pragma once
#include <cstdint>
#include <optional>

class Scheduler;

// Game time in milliseconds. The scheduler reads the time only through a Clock, so the program runs on
// the steady clock and the tests on a manual one, with the same scheduling code.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;
  // Told whenever the earliest due time changes; nullopt when no timer is armed.
  virtual void wakeAt(std::optional<std::int64_t> dueMs) = 0;
  void attach(Scheduler* scheduler) { scheduler_ = scheduler; }

 protected:
  Scheduler* scheduler_ = nullptr;
};
