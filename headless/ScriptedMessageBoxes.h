#pragma once
#include <QList>
#include <QString>
#include <deque>
#include <functional>

#include "platform/forms/MessageBoxes.h"

// Message boxes for the tests: each box is logged and answered from the script, OK when the script is
// empty. An answer may run something while its box is "open", such as advancing the clock.
class ScriptedMessageBoxes : public MessageBoxes {
 public:
  struct Shown {
    QString prompt;
    int style;
  };
  struct Answer {
    int result = kIdOk;
    std::function<void()> whileOpen;
  };

  int show(const QString& prompt, int style) override {
    shown.push_back({prompt, style});
    Answer answer;
    if (!script.empty()) {
      answer = std::move(script.front());
      script.pop_front();
    }
    if (answer.whileOpen) answer.whileOpen();
    return answer.result;
  }

  QList<QString> prompts() const {
    QList<QString> list;
    for (const Shown& box : shown) list << box.prompt;
    return list;
  }

  std::deque<Answer> script;
  QList<Shown> shown;
};
