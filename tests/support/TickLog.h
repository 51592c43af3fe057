#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "platform/controls/Timer.h"
#include "platform/forms/Screen.h"
#include "platform/time/Clock.h"

// Logs every tick of a screen's timers, with the virtual time it came at, by wrapping each timer's
// handler. The log ends with the controls it wrapped: a reload makes new timers.
class TickLog {
 public:
  struct Tick {
    QString timer;
    std::int64_t ms;
  };

  TickLog(Screen& screen, const Clock& clock) : clock_(clock) {
    for (Control* control : screen.controls()) {
      if (!dynamic_cast<Timer*>(control)) continue;
      control->event = [this, name = control->name(), handler = control->event] {
        ticks.push_back({name, clock_.nowMs()});
        if (handler) handler();
      };
    }
  }
  TickLog(const TickLog&) = delete;
  TickLog& operator=(const TickLog&) = delete;

  // The first tick of the timer after the given time, if any.
  std::optional<std::int64_t> firstAfter(const QString& timer, std::int64_t ms) const {
    for (const Tick& tick : ticks)
      if (tick.timer == timer && tick.ms > ms) return tick.ms;
    return std::nullopt;
  }

  // The ticks after the given time, as "name@ms".
  QStringList after(std::int64_t ms) const {
    QStringList list;
    for (const Tick& tick : ticks)
      if (tick.ms > ms) list << QStringLiteral("%1@%2").arg(tick.timer).arg(tick.ms);
    return list;
  }

  QList<Tick> ticks;

 private:
  const Clock& clock_;
};
