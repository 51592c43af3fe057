#pragma once
#include <cstdint>
#include <variant>

#include "platform/Control.h"
#include "platform/Look.h"

class Image;
class Label;
class CommandButton;
class OptionButton;
class Timer;
class MenuItem;

// Where a screen keeps its pointer to the control a row makes; monostate for controls that no handler
// touches (the wall tiles).
template <class F>
using ControlSlot = std::variant<std::monostate, Image * F::*, Label * F::*, CommandButton * F::*,
                                 OptionButton * F::*, Timer * F::*, MenuItem * F::*>;

// One control of a screen's layout table. Places and sizes in twips; colours as &H00BBGGRR&.
template <class F>
struct ControlRow {
  ControlKind kind;
  const char* name;
  int left = 0, top = 0, width = 0, height = 0;
  const char* caption = nullptr;
  // A layout picture, by its embedded name.
  const char* picture = nullptr;
  std::uint32_t backColor = kNoColor;
  std::uint32_t foreColor = kNoColor;
  FontSpec font{};
  bool visible = true;
  int tabIndex = -1;
  bool isDefault = false;
  // What a screen reader says for a button that shows only a picture.
  const char* accessibleName = nullptr;
  // Menu items: the name of the item above in the menu tree.
  const char* parent = nullptr;
  ControlSlot<F> slot{};
  // The Click or Timer handler.
  void (F::*handler)() = nullptr;
};

// A screen's window.
struct WindowSpec {
  const char* caption;
  int clientWidth;   // twips
  int clientHeight;  // twips
  std::uint32_t backColor;
  bool minimizeBox;
  // Where the client area first opens, from the screen's top-left corner (twips).
  int storedLeft;
  int storedTop;
  // The resource path of the window icon.
  const char* icon;
};
