// One movement tick moves the cockroach one step and holds it within its walls. The place is taken
// from roachLeft and roachTop, not from the sprite; every step and correction is stored at once and
// every test reads the field as just stored. The walls are fixed numbers, not the drawn tiles.
#include "game/Form1.h"
#include "platform/numbers/Int16.h"

void Form1::placeRoach() {
  imgゴキブリ->setLeft(state.roachLeft);
  imgゴキブリ->setTop(state.roachTop);
}

// Cardinal moves: 130 twips, only their own coordinate is read and written. The right and bottom
// walls test strictly.

void Form1::tmr上_Timer() {
  state.roachTop = add16(state.roachTop, -130);
  if (state.roachTop <= 0) state.roachTop = 100;
  imgゴキブリ->setTop(state.roachTop);
}

void Form1::tmr下_Timer() {
  state.roachTop = add16(state.roachTop, 130);
  if (state.roachTop > 5900) state.roachTop = 5800;
  imgゴキブリ->setTop(state.roachTop);
}

void Form1::tmr左_Timer() {
  state.roachLeft = add16(state.roachLeft, -130);
  if (state.roachLeft <= 0) state.roachLeft = 100;
  imgゴキブリ->setLeft(state.roachLeft);
}

void Form1::tmr右_Timer() {
  state.roachLeft = add16(state.roachLeft, 130);
  if (state.roachLeft > 10500) state.roachLeft = 10300;
  imgゴキブリ->setLeft(state.roachLeft);
}

// Diagonal moves: 100 twips on each axis. The side test goes first and, while it holds, the top or
// bottom test is not made: a cockroach held against a side wall slides along it past the field.

void Form1::tmr左斜め上_Timer() {
  state.roachTop = add16(state.roachTop, -100);
  state.roachLeft = add16(state.roachLeft, -100);
  if (state.roachLeft <= 0) {
    state.roachLeft = 10;
    state.roachTop = add16(state.roachTop, 40);
  } else if (state.roachTop <= 0) {
    state.roachLeft = add16(state.roachLeft, 40);
    state.roachTop = 5;
  }
  placeRoach();
}

void Form1::tmr右斜め上_Timer() {
  state.roachTop = add16(state.roachTop, -100);
  state.roachLeft = add16(state.roachLeft, 100);
  if (state.roachLeft >= 10500) {
    state.roachLeft = 10460;
    state.roachTop = add16(state.roachTop, 50);
  } else if (state.roachTop <= 0) {
    state.roachLeft = add16(state.roachLeft, -50);
    state.roachTop = 50;
  }
  placeRoach();
}

void Form1::tmr左斜め下_Timer() {
  state.roachTop = add16(state.roachTop, 100);
  state.roachLeft = add16(state.roachLeft, -100);
  if (state.roachLeft <= 0) {
    state.roachLeft = 100;
    state.roachTop = add16(state.roachTop, -50);
  } else if (state.roachTop >= 5900) {
    state.roachLeft = add16(state.roachLeft, 5);
    state.roachTop = 5800;
  }
  placeRoach();
}

void Form1::tmr右斜め下_Timer() {
  state.roachTop = add16(state.roachTop, 100);
  state.roachLeft = add16(state.roachLeft, 100);
  if (state.roachLeft >= 10500) {
    state.roachLeft = 10400;
    state.roachTop = add16(state.roachTop, -40);
  } else if (state.roachTop >= 5900) {
    state.roachLeft = add16(state.roachLeft, -5);
    state.roachTop = 5800;
  }
  placeRoach();
}
