#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Clock;
class ScheduledTimer;

// Owns the due times of every armed timer; a timer says itself whether it is armed and at what period.
// Ticks fire in passes, in order of due time, then of creation (which is control order). A timer that
// falls behind skips the ticks it missed instead of bursting, and is never entered again while it runs.
class Scheduler {
 public:
  explicit Scheduler(Clock& clock);

  void add(ScheduledTimer* timer);
  void remove(ScheduledTimer* timer);
  // The timer's Interval or Enabled changed: its count starts again from now, or it is disarmed.
  void rearm(ScheduledTimer* timer);

  // Earliest due time of a timer that is armed and not running.
  std::optional<std::int64_t> nextDue() const;
  // One pass of the timers: fires, at most once each, every timer that is due now, in order of due time
  // and then of creation; what falls due during the pass is left to the next one.
  void runDue();

  // How a tick is delivered: the forms layer runs it through its dispatcher.
  std::function<void(ScheduledTimer*)> deliver;
  // Told when a pass is over, before the event loop has its turn: the forms layer paints what it changed.
  std::function<void()> passEnded;
  // A pass is running (or several, where a handler waits in a message box).
  bool passing() const { return passes_ > 0; }

 private:
  // Fires the earliest timer due at or before upTo; false if there is none. Only a pass calls it: a tick
  // fired outside one would be painted on its own, and the input waiting would not come first.
  bool fireNext(std::int64_t upTo);
  ScheduledTimer* earliestDue() const;
  void skipMissed(ScheduledTimer* timer) const;
  void wake();

  Clock& clock_;
  std::vector<ScheduledTimer*> timers_;
  std::uint64_t nextSerial_ = 0;
  int passes_ = 0;
};
