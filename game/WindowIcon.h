#pragma once

// The icon of every window and message box of the game: the 16-colour 32 x 32 icon, a yellow emblem on
// a black field.
inline constexpr const char* kWindowIcon = ":/pictures/icon.ico";
