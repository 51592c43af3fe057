#pragma once
#include <optional>

#include "platform/forms/Forms.h"

// The program's end as main() learns it, through Forms::onEnd: whether the program has ended, and with
// which status (0 until it has).
class ProgramEnd {
 public:
  explicit ProgramEnd(Forms& forms) {
    forms.onEnd = [this](int status) { status_ = status; };
  }
  ProgramEnd(const ProgramEnd&) = delete;
  ProgramEnd& operator=(const ProgramEnd&) = delete;

  bool ended() const { return status_.has_value(); }
  int exitCode() const { return status_.value_or(0); }

 private:
  std::optional<int> status_;
};
