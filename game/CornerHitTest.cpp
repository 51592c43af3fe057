/*
 * Computes the right and bottom edges of both rectangles with 16-bit addition, then checks the
 * cockroach's corners and level edges against the target's open interior.
 */
#include "game/CornerHitTest.h"

#include "platform/numbers/Int16.h"

std::int16_t CornerHitTest(const Rect16& roach, const Rect16& target) {
  const std::int16_t L = roach.left, T = roach.top;
  const std::int16_t R = add16(roach.left, roach.width), B = add16(roach.top, roach.height);
  const std::int16_t l = target.left, t = target.top;
  const std::int16_t r = add16(target.left, target.width), b = add16(target.top, target.height);
  // The bounds are open. For a target at left 120 with width 100, an edge at 120 or 220 is not
  // inside, but an edge at 150 is.
  auto across = [&](std::int16_t v) { return l < v && v < r; };
  auto down = [&](std::int16_t v) { return t < v && v < b; };
  const bool hit = (across(R) && down(B)) || (across(R) && down(T)) || (across(L) && down(B)) ||
                   (across(L) && down(T)) || (across(R) && T == t) || (across(L) && T == t) ||
                   (down(B) && L == l) || (down(T) && L == l);
  return hit ? kTrue : kFalse;
}
