// The direction pad moves and draws nothing: a click only switches timers. Movement timers are
// switched with Enabled (a start sets Interval 50 first), animation timers with Interval alone. Every
// Interval write restarts that timer's count, so a click starts the periods afresh.
#include "game/Form1.h"

void Form1::startMovement(Timer* own, std::initializer_list<Timer*> others) {
  own->setInterval(50);
  own->setEnabled(true);
  for (Timer* other : others) other->setEnabled(false);
}

void Form1::startAnimation(Timer* ownWalk, Timer* ownFly, Timer* ownMovement) {
  if (state.flying == 0) {
    for (Timer* fly : {tmr飛ぶ右, tmr飛ぶ下, tmr飛ぶ左, tmr飛ぶ上}) fly->setInterval(0);
    for (Timer* walk : {tmrゴキブリ右, tmrゴキブリ上, tmrゴキブリ下, tmrゴキブリ左, tmrゴキブリ右下,
                        tmrゴキブリ右上, tmrゴキブリ左下, tmrゴキブリ左上})
      walk->setInterval(walk == ownWalk ? 100 : 0);
    tmrおっさん->setInterval(200);
  }
  // Only the four straight directions have a flight.
  if (state.flying == -1 && ownFly) {
    for (Timer* fly : {tmr飛ぶ上, tmr飛ぶ右, tmr飛ぶ下, tmr飛ぶ左}) fly->setInterval(fly == ownFly ? 50 : 0);
    for (Timer* walk : {tmrゴキブリ上, tmrゴキブリ下, tmrゴキブリ右, tmrゴキブリ左, tmrゴキブリ右下,
                        tmrゴキブリ右上, tmrゴキブリ左下, tmrゴキブリ左上})
      walk->setInterval(0);
    tmrおっさん->setInterval(200);
    ownMovement->setInterval(20);
  }
}

void Form1::cmd上_Click() {
  startMovement(tmr上, {tmr左, tmr左斜め上, tmr左斜め下, tmr右斜め上, tmr右, tmr右斜め下, tmr下});
  startAnimation(tmrゴキブリ上, tmr飛ぶ上, tmr上);
}

void Form1::cmd下_Click() {
  startMovement(tmr下, {tmr左, tmr左斜め上, tmr左斜め下, tmr右斜め上, tmr右, tmr右斜め下, tmr上});
  startAnimation(tmrゴキブリ下, tmr飛ぶ下, tmr下);
}

void Form1::cmd左_Click() {
  startMovement(tmr左, {tmr左斜め上, tmr左斜め下, tmr右斜め上, tmr右, tmr右斜め下, tmr上, tmr下});
  startAnimation(tmrゴキブリ左, tmr飛ぶ左, tmr左);
}

void Form1::cmd右_Click() {
  startMovement(tmr右, {tmr左, tmr左斜め上, tmr左斜め下, tmr右斜め上, tmr右斜め下, tmr上, tmr下});
  startAnimation(tmrゴキブリ右, tmr飛ぶ右, tmr右);
}

void Form1::cmd左斜め上_Click() {
  startMovement(tmr左斜め上, {tmr左, tmr左斜め下, tmr右斜め上, tmr右, tmr右斜め下, tmr上, tmr下});
  startAnimation(tmrゴキブリ左上, nullptr, tmr左斜め上);
}

void Form1::cmd右斜め上_Click() {
  startMovement(tmr右斜め上, {tmr左, tmr左斜め下, tmr左斜め上, tmr右, tmr右斜め下, tmr上, tmr下});
  startAnimation(tmrゴキブリ右上, nullptr, tmr右斜め上);
}

void Form1::cmd左斜め下_Click() {
  startMovement(tmr左斜め下, {tmr左, tmr左斜め上, tmr右斜め上, tmr右, tmr右斜め下, tmr上, tmr下});
  startAnimation(tmrゴキブリ左下, nullptr, tmr左斜め下);
}

void Form1::cmd右斜め下_Click() {
  startMovement(tmr右斜め下, {tmr左, tmr左斜め下, tmr左斜め上, tmr右, tmr右斜め上, tmr上, tmr下});
  startAnimation(tmrゴキブリ右下, nullptr, tmr右斜め下);
}

// Stop leaves a flying animation running: a cockroach stopped in flight keeps beating its wings.
void Form1::cmd止まる_Click() {
  for (Timer* move : {tmr左, tmr左斜め上, tmr左斜め下, tmr右斜め上, tmr右, tmr右斜め下, tmr上, tmr下})
    move->setEnabled(false);
  for (Timer* walk : {tmrゴキブリ上, tmrゴキブリ下, tmrゴキブリ右, tmrゴキブリ左, tmrゴキブリ右下,
                      tmrゴキブリ右上, tmrゴキブリ左下, tmrゴキブリ左上, tmrおっさん})
    walk->setInterval(0);
}
