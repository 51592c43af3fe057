#pragma once
#include <type_traits>
#include <variant>

class Image;
class Label;
class CommandButton;
class OptionButton;
class Timer;
class MenuItem;

// The slot of a control that no handler touches (a wall tile): it says only which control the row makes.
template <class C>
struct NoSlot {};

template <class S>
struct SlotTraits;
template <class C, class F>
struct SlotTraits<C * F::*> {
  using type = C;
};
template <class C>
struct SlotTraits<NoSlot<C>> {
  using type = C;
};
// The control that a slot of type S holds.
template <class S>
using SlotControl = typename SlotTraits<S>::type;

// Where a screen keeps its pointer to the control a row makes. Its type decides which control the row
// makes, so a row cannot ask for one control and keep another; every row has one.
template <class F>
struct ControlSlot {
  using Held = std::variant<Image * F::*, Label * F::*, CommandButton * F::*, OptionButton * F::*,
                            Timer * F::*, MenuItem * F::*, NoSlot<Image>>;

  template <class S>
  requires std::is_constructible_v<Held, S> ControlSlot(S slot) : held(slot) {}

  template <class C>
  bool makes() const {
    return std::visit([](auto slot) { return std::is_same_v<SlotControl<decltype(slot)>, C>; }, held);
  }

  Held held;
};
