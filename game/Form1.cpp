/*
 * Builds the game screen's window from a fixed layout and readies it on load. Loading shows the
 * opening message box, selects Land, puts every walking, old-man and spray frame counter at frame
 * 1, sets walking mode and gives the spray timer its normal interval.
 */
#include "game/Form1.h"

#include "game/Colours.h"
#include "game/SprayIntervals.h"
#include "game/WindowIcon.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/layout/LayoutBuilder.h"

namespace {

// clang-format off
constexpr WindowLayout kWindow{.caption = "カサリンド", .clientWidth = 11835, .clientHeight = 9540,
                             .backColor = kDarkGreen, .minimizeBox = true, .storedLeft = 255, .storedTop = 945,
                             .icon = kWindowIcon};
// clang-format on

}  // namespace

// The win and lose screens are held by reference only, so they must outlive this screen.
Form1::Form1(Forms& forms, Screen& win, Screen& lose)
    : Screen(forms, QStringLiteral("Form1"), kWindow), win_(win), lose_(lose) {}

void Form1::makeControls() {
  LayoutBuilder::build(*this, layout());
}

void Form1::Form_Load() {
  forms().MsgBox(QStringLiteral("殺虫剤から逃げつつチーズまで目指しましょう"), kMsgOk);
  opt着陸->setValue(true);
  state.frameOssan = 1;
  state.frameWalkUp = 1;
  state.frameWalkDown = 1;
  state.frameWalkRight = 1;
  state.frameWalkLeft = 1;
  state.frameWalkUpRight = 1;
  state.frameWalkDownRight = 1;
  state.frameWalkUpLeft = 1;
  state.frameWalkDownLeft = 1;
  state.frameSprayRight = 1;
  state.frameSprayLeft = 1;
  // startAnimation acts only on 0 (walking) or -1 (flying), so any other value here would start no
  // animation at all.
  state.flying = 0;
  tmr殺虫剤->setInterval(kSprayInterval);
}
