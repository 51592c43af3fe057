#pragma once
#include <cstdint>

class Forms;
class Image;

// The two ways an animation steps its frame counter; both load frame pictures by FramePicturePath.

// Shows the frame the counter names, then advances the counter: 1, 2, …, top, 1, … The path is built
// from the counter before it wraps, and the counter wraps before the load, so a failed load leaves it
// at 0 when it was at the top.
void ShowThenAdvanceFrame(Forms& forms, Image* image, const char* baseName, std::int16_t& counter,
                          std::int16_t top);

// Advances the counter (1, 2, 1, …) and shows the frame it then names.
void AdvanceThenShowFrame(Forms& forms, Image* image, const char* baseName, std::int16_t& counter);
