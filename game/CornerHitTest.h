#pragma once
#include <cstdint>

// A rectangle in twips: left, width, top, height.
struct Rect16 {
  std::int16_t left, width, top, height;
};

// True (-1) when one of the cockroach's corners lies strictly inside the target, or its top or left
// edge is level with the target's and its other corner on that edge lies strictly within the target.
// Level right or bottom edges do not count, nor a target corner inside the cockroach: the test is not
// symmetric. Right and bottom edges are 16-bit sums.
std::int16_t CornerHitTest(const Rect16& roach, const Rect16& target);
