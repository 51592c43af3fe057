// Land and Fly change only the flag, the flight frame counters and the diagonal buttons. What the last
// pad click started goes on until the next one.
#include "game/Form1.h"

void Form1::opt着陸_Click() {
  state.frameFlyRight = 0;
  state.frameFlyLeft = 0;
  state.frameFlyUp = 0;
  state.frameFlyDown = 0;
  for (CommandButton* diagonal : {cmd右斜め上, cmd右斜め下, cmd左斜め上, cmd左斜め下})
    diagonal->setVisible(true);
  state.flying = 0;
}

void Form1::opt飛ぶ_Click() {
  state.frameFlyRight = 1;
  state.frameFlyLeft = 1;
  state.frameFlyUp = 1;
  state.frameFlyDown = 1;
  for (CommandButton* diagonal : {cmd右斜め上, cmd右斜め下, cmd左斜め上, cmd左斜め下})
    diagonal->setVisible(false);
  state.flying = -1;
}
