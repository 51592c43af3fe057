#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Clock;
class Timer;

// Owns the due times of every armed timer. A timer is armed while Enabled is True and Interval > 0.
// Ticks fire in order of due time, then of creation (which is control order). A timer that falls
// behind skips the ticks it missed instead of bursting, and is never entered again while it runs.
class Scheduler {
 public:
  explicit Scheduler(Clock& clock);

  void add(Timer* timer);
  void remove(Timer* timer);
  // The timer's Interval or Enabled changed: its count starts again from now, or it is disarmed.
  void rearm(Timer* timer);

  // Earliest due time of a timer that is armed and not running.
  std::optional<std::int64_t> nextDue() const;
  // Fires the earliest timer due at or before upTo; false if there is none.
  bool fireNext(std::int64_t upTo);
  // Fires everything that is due now.
  void runDue();

  // How a tick is delivered: the forms layer runs it through its dispatcher.
  std::function<void(Timer*)> deliver;

  Clock& clock() { return clock_; }

 private:
  Timer* earliestDue() const;
  void skipMissed(Timer* timer) const;
  void wake();

  Clock& clock_;
  std::vector<Timer*> timers_;
  std::uint64_t nextSerial_ = 0;
};
