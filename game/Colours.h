#pragma once
#include <cstdint>

// The game's colours, as the layouts store them (&H00BBGGRR&), named once for all three screens.
inline constexpr std::uint32_t kDarkGreen = 0x00008000;  // the floor, and every window's background
inline constexpr std::uint32_t kYellow = 0x0000FFFF;
inline constexpr std::uint32_t kPaleYellow = 0x0080FFFF;
inline constexpr std::uint32_t kOrange = 0x000080FF;
inline constexpr std::uint32_t kRed = 0x000000FF;
inline constexpr std::uint32_t kBlack = 0x00000000;
