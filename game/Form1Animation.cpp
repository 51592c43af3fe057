// Every animation tick loads its frame picture anew from the data folder; the image takes the size of
// the picture it shows. Walking and the old man show, then advance; flying advances, then shows.
#include "game/Form1.h"
#include "game/FrameSteps.h"

void Form1::tmrゴキブリ上_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, framePictures::goki, state.frameWalkUp);
}

void Form1::tmrゴキブリ下_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, framePictures::gokid, state.frameWalkDown);
}

void Form1::tmrゴキブリ左_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, framePictures::gokil, state.frameWalkLeft);
}

void Form1::tmrゴキブリ右_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, framePictures::gokiw, state.frameWalkRight);
}

void Form1::tmrゴキブリ左上_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, framePictures::gokiul, state.frameWalkUpLeft);
}

void Form1::tmrゴキブリ右上_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, framePictures::gokiuw, state.frameWalkUpRight);
}

void Form1::tmrゴキブリ左下_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, framePictures::gokidl, state.frameWalkDownLeft);
}

void Form1::tmrゴキブリ右下_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキブリ, framePictures::gokidw, state.frameWalkDownRight);
}

void Form1::tmr飛ぶ上_Timer() {
  AdvanceThenShowFrame(forms(), imgゴキブリ, framePictures::gokifu, state.frameFlyUp);
}

void Form1::tmr飛ぶ下_Timer() {
  AdvanceThenShowFrame(forms(), imgゴキブリ, framePictures::gokifd, state.frameFlyDown);
}

void Form1::tmr飛ぶ左_Timer() {
  AdvanceThenShowFrame(forms(), imgゴキブリ, framePictures::gokifl, state.frameFlyLeft);
}

void Form1::tmr飛ぶ右_Timer() {
  AdvanceThenShowFrame(forms(), imgゴキブリ, framePictures::gokifw, state.frameFlyRight);
}

void Form1::tmrおっさん_Timer() {
  ShowThenAdvanceFrame(forms(), imgおっさん, framePictures::empid, state.frameOssan);
}
