#pragma once
#include "platform/controls/Control.h"
#include "platform/time/ScheduledTimer.h"

class Scheduler;

// A timer ticks every Interval ms while Enabled is True and Interval > 0. Every write of Interval
// restarts the count; Interval 0 stops the ticks and leaves Enabled as it is; Enabled False stops the
// ticks and keeps Interval. Made with Enabled True and Interval 0.
class Timer : public Control, public ScheduledTimer {
 public:
  Timer(ControlHost& host, QString name, Scheduler& scheduler);
  ~Timer() override;

  int Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  void setInterval(int ms);
  void setEnabled(bool enabled);

  bool armed() const override { return enabled_ && interval_ > 0 && scheduler_ != nullptr; }
  int period() const override { return interval_; }
  // Taken out of the scheduler for good: the screen was unloaded.
  void detach() override;

 private:
  Scheduler* scheduler_;
  int interval_ = 0;
  bool enabled_ = true;
};
