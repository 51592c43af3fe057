#pragma once
#include <QString>
#include <QStringList>

#include "headless/GameHarness.h"

// What the game has come to, in words for a failure message: a script that means to play on, or to reach
// a screen, says this where the game took another turn (the spray caught the cockroach, the cockroach
// reached the cheese) instead of stopping without a word and failing later somewhere else.
inline QString whatHappened(GameHarness& h) {
  const auto at = [](std::int16_t left, std::int16_t top) {
    return QStringLiteral("(%1, %2)").arg(left).arg(top);
  };
  const GameScreenState& s = h.st();
  // The fields hold what the last spray tick read, which is where a hand-over happened.
  const QString places = QStringLiteral("at the last spray tick the cockroach was at %1 and the spray at %2")
                             .arg(at(s.roachLeft, s.roachTop), at(s.sprayLeft, s.sprayTop));
  QStringList what;
  if (h.end.ended()) what << QStringLiteral("the program ended with status %1").arg(h.end.exitCode());
  if (h.game.frm死.Visible()) what << QStringLiteral("the spray caught the cockroach");
  if (h.game.frmやった.Visible()) what << QStringLiteral("the cockroach reached the real cheese");
  if (what.isEmpty() && h.f().Visible()) what << QStringLiteral("the game screen plays on");
  if (what.isEmpty()) what << QStringLiteral("no screen is shown");
  return QStringLiteral("at %1 ms %2; %3")
      .arg(h.clock.nowMs())
      .arg(what.join(QStringLiteral(" and ")), places);
}
