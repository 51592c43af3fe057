/*
 * Builds the lose screen from a table of rows and runs its animation. makeControls hands the
 * static table to LayoutBuilder, and each row names a member through .slot and, for the buttons
 * and the timer, a handler. Form_Load rewinds both frame counters to 1 and sets a 100 ms tick.
 * Each tick shows the spray frame, then the old man's frame. Both buttons unload this screen
 * together with the game screen, and もう一回 then shows the game again.
 */
#include "screens/LoseScreen.h"

#include "game/Colours.h"
#include "game/FrameSteps.h"
#include "game/LayoutFonts.h"
#include "game/WindowIcon.h"
#include "platform/forms/Forms.h"
#include "platform/layout/LayoutBuilder.h"

namespace {

// The layout reads as a table, a control a row.
// clang-format off
using Row = ControlRow<LoseScreen>;

constexpr WindowLayout kWindow{.caption = "ざんねん", .clientWidth = 6600, .clientHeight = 3345,
                             .backColor = kDarkGreen, .minimizeBox = false, .storedLeft = 2475, .storedTop = 3585, .icon = kWindowIcon};

}  // namespace

const std::vector<Row>& LoseScreen::layout() {
  // The rows are built on the first call and kept for the whole run, so every load of the screen
  // reads the same table.
  static const std::vector<Row> rows{
      {.name = "cmdもう一回", .left = 1800, .top = 2520, .width = 1215, .height = 495,
       .caption = "もう一回", .backColor = kYellow, .font = kMincho12, .tabIndex = 2,
       .slot = &LoseScreen::cmdもう一回, .handler = &LoseScreen::cmdもう一回_Click},
      {.name = "cmdEnd", .left = 360, .top = 2520, .width = 1215, .height = 495,
       .caption = "おしまい", .backColor = kRed, .font = kMincho12, .tabIndex = 1,
       .slot = &LoseScreen::cmdEnd, .handler = &LoseScreen::cmdEnd_Click},
      {.name = "tmr殺した", .slot = &LoseScreen::tmr殺した, .handler = &LoseScreen::tmr殺した_Timer},
      {.name = "lblざんねんでした", .left = 3480, .top = 2640, .width = 2895, .height = 495,
       .caption = "ざんねんでした", .backColor = kDarkGreen, .foreColor = kYellow, .font = kGothic20,
       .tabIndex = 0, .slot = &LoseScreen::lblざんねんでした},
      {.name = "imgしめしめ", .left = 4080, .top = 0, .width = 2040, .height = 2460,
       .picture = "gloat", .slot = &LoseScreen::imgしめしめ},
      {.name = "img殺した", .left = 1680, .top = 480, .width = 1935, .height = 1185,
       .picture = "spray", .slot = &LoseScreen::img殺した},
      {.name = "imgゴキ死", .left = 480, .top = 720, .width = 1155, .height = 1275,
       .picture = "dead", .slot = &LoseScreen::imgゴキ死},
  };
  return rows;
}
// clang-format on

LoseScreen::LoseScreen(Forms& forms, Screen& game)
    : Screen(forms, QStringLiteral("frm死"), kWindow), game_(game) {}

void LoseScreen::makeControls() {
  LayoutBuilder::build(*this, layout());
}

void LoseScreen::Form_Load() {
  // Both counters go back to 1 at each load, so a lose screen shown after another game starts its
  // animation from the first frame, not from where the last one stopped.
  state.frameSpray = 1;
  state.frameOssan = 1;
  tmr殺した->setInterval(100);
}

// A failed spray load ends the tick before the old man's frame.
void LoseScreen::tmr殺した_Timer() {
  // The spray and the old man keep separate counters, so each set of frames can wrap at its own
  // length.
  ShowThenAdvanceFrame(forms(), img殺した, framePictures::kinl, state.frameSpray);
  ShowThenAdvanceFrame(forms(), imgしめしめ, framePictures::empid, state.frameOssan);
}

void LoseScreen::cmdもう一回_Click() {
  // The game screen is unloaded before Show, so Show loads it afresh, and that load checks the
  // frame pictures first.
  forms().Unload(game_);
  forms().Unload(*this);
  game_.Show();
}

// This screen goes first and the game second; the win screen's おしまい unloads them in the other
// order.
void LoseScreen::cmdEnd_Click() {
  forms().Unload(*this);
  forms().Unload(game_);
}
