#pragma once
#include <cstdint>

#include "art/FramePictures.h"

class Forms;
class Image;

// The two ways an animation steps its frame counter through the frames of a picture set, as many as
// art/frame-pictures.txt lists for it; both load frame pictures by FramePicturePath.

// Shows the frame the counter names, then advances the counter: 1, 2, …, last, 1, … The path is built
// from the counter before it wraps, and the counter wraps before the load, so a failed load leaves it
// at 0 when it was at the last frame.
void ShowThenAdvanceFrame(Forms& forms, Image* image, const FramePictureSet& frames, std::int16_t& counter);

// Advances the counter (1, 2, …, last, 1, …) and shows the frame it then names.
void AdvanceThenShowFrame(Forms& forms, Image* image, const FramePictureSet& frames, std::int16_t& counter);
