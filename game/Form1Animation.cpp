// Every animation tick loads its frame picture anew from the data folder; the image takes the size of
// the picture it shows. Walking and the old man show, then advance; flying advances, then shows.
#include "game/Form1.h"
#include "game/FrameSteps.h"

void Form1::tmrゴキブリ上_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, "goki", state.frameWalkUp, 2);
}

void Form1::tmrゴキブリ下_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, "gokid", state.frameWalkDown, 2);
}

void Form1::tmrゴキブリ左_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, "gokil", state.frameWalkLeft, 2);
}

void Form1::tmrゴキブリ右_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, "gokiw", state.frameWalkRight, 2);
}

void Form1::tmrゴキブリ左上_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, "gokiul", state.frameWalkUpLeft, 2);
}

void Form1::tmrゴキブリ右上_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, "gokiuw", state.frameWalkUpRight, 2);
}

void Form1::tmrゴキブリ左下_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, "gokidl", state.frameWalkDownLeft, 2);
}

void Form1::tmrゴキブリ右下_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, "gokidw", state.frameWalkDownRight, 2);
}

void Form1::tmr飛ぶ上_Timer() {
  AdvanceThenShowFrame(forms(), imgゴキブリ, "gokifu", state.frameFlyUp);
}

void Form1::tmr飛ぶ下_Timer() {
  AdvanceThenShowFrame(forms(), imgゴキブリ, "gokifd", state.frameFlyDown);
}

void Form1::tmr飛ぶ左_Timer() {
  AdvanceThenShowFrame(forms(), imgゴキブリ, "gokifl", state.frameFlyLeft);
}

void Form1::tmr飛ぶ右_Timer() {
  AdvanceThenShowFrame(forms(), imgゴキブリ, "gokifw", state.frameFlyRight);
}

void Form1::tmrおっさん_Timer() {
  ShowThenAdvanceFrame(forms(), imgおっさん, "empid", state.frameOssan, 4);
}
