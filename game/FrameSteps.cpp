/*
 * Steps an animation counter and loads the named frame into an image. The two functions differ
 * only in whether the counter moves before or after the path is built.
 */
#include "game/FrameSteps.h"

#include "game/FramePicturePath.h"
#include "platform/controls/Image.h"
#include "platform/forms/Forms.h"
#include "platform/numbers/Int16.h"

void ShowThenAdvanceFrame(Forms& forms, Image* image, const FramePictureSet& frames, std::int16_t& counter) {
  const QString path = FramePicturePath(forms, frames.baseName, counter);
  if (counter == frames.frames) counter = 0;
  image->setPicture(forms.LoadPicture(path));
  counter = add16(counter, 1);
}

void AdvanceThenShowFrame(Forms& forms, Image* image, const FramePictureSet& frames, std::int16_t& counter) {
  counter = add16(counter, 1);
  // With 2 frames, a counter at 2 becomes 3 and wraps to 1.
  if (counter == frames.frames + 1) counter = 1;
  image->setPicture(forms.LoadPicture(FramePicturePath(forms, frames.baseName, counter)));
}
