#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/controls/Look.h"
#include "platform/forms/WindowLayout.h"
#include "platform/layout/ControlSlot.h"
#include "platform/layout/LayoutFont.h"

// A menu item's parent: the slot of the item above it in the menu tree. Any other slot is refused here,
// with a message that names the field, rather than deep in the table's initialiser list.
template <class F>
struct MenuParent {
  MenuItem* F::*slot = nullptr;

  constexpr MenuParent() = default;
  template <class C>
  constexpr MenuParent(C* F::*parent) {
    static_assert(std::is_same_v<C, MenuItem>, ".parent names the slot of a menu item (MenuItem* F::*)");
    if constexpr (std::is_same_v<C, MenuItem>) slot = parent;
  }
};

// One control of a screen's layout table. Places and sizes in twips; colours as &H00BBGGRR&.
template <class F>
struct ControlRow {
  const char* name;
  int left = 0, top = 0, width = 0, height = 0;
  const char* caption = nullptr;
  // A layout picture, by its embedded name.
  const char* picture = nullptr;
  std::uint32_t backColor = kNoColor;
  std::uint32_t foreColor = kNoColor;
  LayoutFont font{};
  bool visible = true;
  int tabIndex = -1;
  bool isDefault = false;
  // What a screen reader says for a button that shows only a picture.
  const char* accessibleName = nullptr;
  // Menu items: the slot of the item above in the menu tree, which an earlier menu row makes.
  MenuParent<F> parent{};
  ControlSlot<F> slot;
  // The Click or Timer handler.
  void (F::*handler)() = nullptr;
};
