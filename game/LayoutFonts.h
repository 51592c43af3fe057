#pragma once
#include "platform/layout/LayoutFont.h"

// The game's fonts, as the layouts name them (the window draws each with the IPA font of its style),
// named once for all three screens.
inline constexpr LayoutFont kMincho12{"ＭＳ Ｐ明朝", 12};  // the result screens' buttons
inline constexpr LayoutFont kMincho14{"ＭＳ Ｐ明朝", 14.25};
inline constexpr LayoutFont kMincho15{"ＭＳ Ｐ明朝", 15.75};
inline constexpr LayoutFont kMincho18{"ＭＳ Ｐ明朝", 18};
inline constexpr LayoutFont kGothic18{"ＭＳ Ｐゴシック", 18};
inline constexpr LayoutFont kGothic20{"ＭＳ Ｐゴシック", 20.25};
