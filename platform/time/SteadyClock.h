#pragma once
#include <QElapsedTimer>
#include <QTimer>

#include "platform/time/Clock.h"

// The program's clock: a steady clock and one precise Qt timer armed for the earliest due time.
class SteadyClock : public Clock {
 public:
  SteadyClock();
  std::int64_t nowMs() const override;
  void wakeAt(std::optional<std::int64_t> dueMs) override;

 private:
  QElapsedTimer elapsed_;
  QTimer wake_;
  // The due time wake_ runs for, while it is active.
  std::int64_t armedFor_ = 0;
};
