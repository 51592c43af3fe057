#pragma once
#include <cstdint>

#include "platform/controls/Control.h"

class Scheduler;

// A timer ticks every Interval ms while Enabled is True and Interval > 0. Every write of Interval
// restarts the count; Interval 0 stops the ticks and leaves Enabled as it is; Enabled False stops the
// ticks and keeps Interval. Made with Enabled True and Interval 0.
class Timer : public Control {
 public:
  Timer(Screen& screen, QString name, Scheduler& scheduler);
  ~Timer() override;

  int Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  void setInterval(int ms);
  void setEnabled(bool enabled);

  bool armed() const { return enabled_ && interval_ > 0 && scheduler_ != nullptr; }
  // Taken out of the scheduler for good: the screen was unloaded.
  void detach() override;

 private:
  friend class Scheduler;
  Scheduler* scheduler_;
  int interval_ = 0;
  bool enabled_ = true;
  std::int64_t due_ = 0;
  std::uint64_t serial_ = 0;
  bool running_ = false;
};
