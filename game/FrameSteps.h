#pragma once
#include <QString>
#include <cstdint>

class Forms;
class Image;

// The two ways an animation steps its frame counter. The caller builds the path of the frame with
// FramePicturePath first, from the counter as it stands.

// Shows the frame whose path was built from the counter, then advances the counter: 1, 2, …, top, 1, …
// The counter is wrapped before the load, so a failed load leaves it at 0 when it was at the top.
void ShowThenAdvanceFrame(Forms& forms, Image* image, const QString& path, std::int16_t& counter,
                          std::int16_t top);

// Advances the counter (1, 2, 1, …) and shows the frame it then names.
void AdvanceThenShowFrame(Forms& forms, Image* image, const char* baseName, std::int16_t& counter);
