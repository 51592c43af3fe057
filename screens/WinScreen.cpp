/*
 * Builds the win screen from a table of rows and runs two animations on separate timers. The
 * munching cockroach ticks every 50 ms and もしゃ ticks every 100 ms, and each has its own frame
 * counter, which Form_Load rewinds to 1. Both buttons unload the game screen and this one. もう一回
 * then shows the game again, and that reload runs its frame-picture check.
 */
#include "screens/WinScreen.h"

#include "game/Colours.h"
#include "game/FrameSteps.h"
#include "game/LayoutFonts.h"
#include "game/WindowIcon.h"
#include "platform/forms/Forms.h"
#include "platform/layout/LayoutBuilder.h"

namespace {

// The layout reads as a table, a control a row.
// clang-format off
using Row = ControlRow<WinScreen>;

constexpr WindowLayout kWindow{.caption = "やった", .clientWidth = 5910, .clientHeight = 2685,
                             .backColor = kDarkGreen, .minimizeBox = false, .storedLeft = 2670, .storedTop = 3885, .icon = kWindowIcon};

}  // namespace

const std::vector<Row>& WinScreen::layout() {
  // Tab order follows tabIndex: おしまい is 0, the label is 1 and もう一回 is 2. The rows themselves are
  // listed in a different order.
  static const std::vector<Row> rows{
      {.name = "cmdもう一回2", .left = 3360, .top = 2040, .width = 1215, .height = 495,
       .caption = "もう一回", .backColor = kYellow, .font = kMincho12, .tabIndex = 2,
       .slot = &WinScreen::cmdもう一回2, .handler = &WinScreen::cmdもう一回2_Click},
      {.name = "tmrもしゃ", .slot = &WinScreen::tmrもしゃ, .handler = &WinScreen::tmrもしゃ_Timer},
      {.name = "tmrゴキモグ", .slot = &WinScreen::tmrゴキモグ,
       .handler = &WinScreen::tmrゴキモグ_Timer},
      {.name = "cmdおしまい", .left = 2040, .top = 2040, .width = 1215, .height = 495,
       .caption = "おしまい", .backColor = kRed, .font = kMincho12, .tabIndex = 0,
       .slot = &WinScreen::cmdおしまい, .handler = &WinScreen::cmdおしまい_Click},
      {.name = "lblName", .left = 3480, .top = 960, .width = 2295, .height = 615,
       .caption = "おめでトゥ～", .backColor = kDarkGreen, .foreColor = kYellow, .font = kMincho18,
       .tabIndex = 1, .slot = &WinScreen::lblName},
      {.name = "imgもしゃ", .left = 1080, .top = 1200, .width = 600, .height = 570,
       .picture = "mosya", .slot = &WinScreen::imgもしゃ},
      {.name = "imgゴキモグ", .left = 1440, .top = 240, .width = 1155, .height = 1275,
       .picture = "munch", .slot = &WinScreen::imgゴキモグ},
      {.name = "imgチーズ食", .left = 360, .top = 240, .width = 1275, .height = 1155,
       .picture = "cheese", .slot = &WinScreen::imgチーズ食},
  };
  return rows;
}
// clang-format on

WinScreen::WinScreen(Forms& forms, Screen& game)
    : Screen(forms, QStringLiteral("frmやった"), kWindow), game_(game) {}

void WinScreen::makeControls() {
  LayoutBuilder::build(*this, layout());
}

void WinScreen::Form_Load() {
  // Each load starts both animations at frame 1, whatever frame the previous win screen reached.
  state.frameMunch = 1;
  state.frameMosya = 1;
  tmrもしゃ->setInterval(100);
  // The munch timer ticks twice as often as もしゃ, so in one second the munch gets 20 ticks and もしゃ
  // gets 10.
  tmrゴキモグ->setInterval(50);
}

void WinScreen::tmrもしゃ_Timer() {
  // Each timer moves only its own image and counter, so a failure in one animation leaves the
  // other's counter where it was.
  ShowThenAdvanceFrame(forms(), imgもしゃ, framePictures::mosya, state.frameMosya);
}

void WinScreen::tmrゴキモグ_Timer() {
  ShowThenAdvanceFrame(forms(), imgゴキモグ, framePictures::gokil, state.frameMunch);
}

void WinScreen::cmdもう一回2_Click() {
  // Unloading the game screen before Show makes Show a fresh load, so the game starts over and its
  // frame pictures are checked again.
  forms().Unload(game_);
  forms().Unload(*this);
  game_.Show();
}

void WinScreen::cmdおしまい_Click() {
  // Nothing is shown after these two unloads, and the hidden game screen goes with this one.
  forms().Unload(game_);
  forms().Unload(*this);
}
