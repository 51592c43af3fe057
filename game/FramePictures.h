#pragma once
#include <array>

// Every frame picture the game loads from its data folder: base name and number of frames.
struct FramePictureSet {
  const char* baseName;
  int frames;
};

inline constexpr std::array<FramePictureSet, 16> kFramePictures{{
    {"goki", 2},
    {"gokid", 2},
    {"gokiw", 2},
    {"gokil", 2},
    {"gokiuw", 2},
    {"gokidw", 2},
    {"gokiul", 2},
    {"gokidl", 2},
    {"gokifu", 2},
    {"gokifw", 2},
    {"gokifd", 2},
    {"gokifl", 2},
    {"empid", 4},
    {"kinl", 2},
    {"kinr", 2},
    {"mosya", 2},
}};
