#pragma once
#include <cstdint>

#include "platform/controls/Look.h"
#include "platform/forms/WindowLayout.h"
#include "platform/layout/ControlSlot.h"
#include "platform/layout/LayoutFont.h"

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
  // Menu items: the slot of the item above in the menu tree, which an earlier row makes.
  MenuItem* F::*parent = nullptr;
  ControlSlot<F> slot;
  // The Click or Timer handler.
  void (F::*handler)() = nullptr;
};
