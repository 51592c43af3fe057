#include "game/FrameSteps.h"

#include "game/FramePicturePath.h"
#include "platform/controls/Image.h"
#include "platform/forms/Forms.h"
#include "platform/numbers/Int16.h"

void ShowThenAdvanceFrame(Forms& forms, Image* image, const char* baseName, std::int16_t& counter,
                          std::int16_t top) {
  const QString path = FramePicturePath(forms, baseName, counter);
  if (counter == top) counter = 0;
  image->setPicture(forms.LoadPicture(path));
  counter = add16(counter, 1);
}

void AdvanceThenShowFrame(Forms& forms, Image* image, const char* baseName, std::int16_t& counter) {
  counter = add16(counter, 1);
  if (counter == 3) counter = 1;
  image->setPicture(forms.LoadPicture(FramePicturePath(forms, baseName, counter)));
}
