// The spray tick is the referee: it reads the four sprites, turns and animates the spray on the
// cockroach's side, steps it 50 twips towards the cockroach and makes the three hit tests.
#include "game/CornerHitTest.h"
#include "game/Form1.h"
#include "game/FrameSteps.h"
#include "game/SprayIntervals.h"
#include "platform/forms/Forms.h"
#include "platform/numbers/Int16.h"

namespace {

void readRect(const Image* sprite, std::int16_t& left, std::int16_t& width, std::int16_t& top,
              std::int16_t& height) {
  left = twipsToInt16(sprite->Left());
  width = twipsToInt16(sprite->Width());
  top = twipsToInt16(sprite->Top());
  height = twipsToInt16(sprite->Height());
}

}  // namespace

const int kSprayInterval = 100;
const int kSprayFastInterval = 60;

void Form1::tmr殺虫剤_Timer() {
  // Hidden sprites are read too; the cheeses never move but are read every tick.
  readRect(imgゴキブリ, state.roachLeft, state.roachWidth, state.roachTop, state.roachHeight);
  readRect(img殺虫剤, state.sprayLeft, state.sprayWidth, state.sprayTop, state.sprayHeight);
  readRect(imgチーズ, state.cheeseLeft, state.cheeseWidth, state.cheeseTop, state.cheeseHeight);
  readRect(imgチーズ2, state.cheese2Left, state.cheese2Width, state.cheese2Top, state.cheese2Height);

  if (state.roachLeft < state.sprayLeft) {
    ShowThenAdvanceFrame(forms(), img殺虫剤, framePictures::kinl, state.frameSprayLeft);
  } else {
    // Once the cockroach is level with the spray or past it, the spray speeds up for good.
    ShowThenAdvanceFrame(forms(), img殺虫剤, framePictures::kinr, state.frameSprayRight);
    tmr殺虫剤->setInterval(kSprayFastInterval);
  }

  // Level corners on either axis: the spray stays put this tick.
  if (state.roachLeft < state.sprayLeft && state.roachTop < state.sprayTop) {
    state.sprayLeft = add16(state.sprayLeft, -50);
    state.sprayTop = add16(state.sprayTop, -50);
  } else if (state.roachLeft < state.sprayLeft && state.roachTop > state.sprayTop) {
    state.sprayLeft = add16(state.sprayLeft, -50);
    state.sprayTop = add16(state.sprayTop, 50);
  } else if (state.roachLeft > state.sprayLeft && state.roachTop < state.sprayTop) {
    state.sprayLeft = add16(state.sprayLeft, 50);
    state.sprayTop = add16(state.sprayTop, -50);
  } else if (state.roachLeft > state.sprayLeft && state.roachTop > state.sprayTop) {
    state.sprayLeft = add16(state.sprayLeft, 50);
    state.sprayTop = add16(state.sprayTop, 50);
  }
  img殺虫剤->setLeft(state.sprayLeft);
  img殺虫剤->setTop(state.sprayTop);

  // The hit tests use the sizes read at the start of the tick.
  const Rect16 roach{state.roachLeft, state.roachWidth, state.roachTop, state.roachHeight};
  const Rect16 spray{state.sprayLeft, state.sprayWidth, state.sprayTop, state.sprayHeight};
  const Rect16 cheese{state.cheeseLeft, state.cheeseWidth, state.cheeseTop, state.cheeseHeight};
  const Rect16 decoy{state.cheese2Left, state.cheese2Width, state.cheese2Top, state.cheese2Height};

  if (CornerHitTest(roach, spray)) {
    imgゴキブリ->setVisible(false);
    lose_.Show();
    tmr殺虫剤->setInterval(0);
    setVisible(false);
  } else if (CornerHitTest(roach, decoy)) {
    imgチーズ2->setVisible(false);
    imgチーズ->setVisible(true);
    lblこんちくしょ->setVisible(true);
  }

  // The real cheese counts only once the decoy is gone; this runs after a spray hit too.
  if (!imgチーズ2->Visible() && CornerHitTest(roach, cheese)) {
    imgゴキブリ->setVisible(false);
    win_.Show();
    setVisible(false);
    tmr殺虫剤->setInterval(0);
    tmrおっさん->setInterval(0);
  }
}
