#pragma once
#include <cstdint>

// A screen's window.
struct WindowLayout {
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
