/*
 * Describes every control of the game screen as one table of rows, built on first use and shared
 * by every load. Timers and pad buttons come from small helpers that fill only the fields they
 * need. The 152 wall tiles are generated from a map giving each tile its grid cell. The table's
 * order is: the two options, animation timers, the quit button, the pad, movement timers, the
 * decoy cheese and label, the walls from tile 151 down, then the hidden cheese, spray, cockroach,
 * old man and menu.
 */
#include <map>

#include "game/Colours.h"
#include "game/Form1.h"
#include "game/LayoutFonts.h"

namespace {

// The layout reads as a table, a control a row.
// clang-format off
using Row = ControlRow<Form1>;

// A timer row carries no position or size, only its name, the member it is stored in and its tick
// handler.
Row timer(const char* name, Timer* Form1::* slot, void (Form1::*handler)()) {
  return {.name = name, .slot = slot, .handler = handler};
}

// The pad: 615 × 495 twips each, columns at 4920, 5640, 6360, rows at 7080, 7680, 8280.
// Each button shows only its picture, so it carries a name for screen readers.
Row pad(const char* name, int column, int row, const char* picture, const char* spoken, int tabIndex,
        CommandButton* Form1::* slot, void (Form1::*handler)()) {
  // Columns are 720 apart and rows 600 apart, leaving a 105-twip gap beside and below each button.
  // The stop button alone is made default, chosen by comparing handler pointers. For example,
  // cmd右斜め下 at column 2, row 2 lands at left 4920 + 1440 = 6360, top 7080 + 1200 = 8280.
  return {.name = name, .left = 4920 + 720 * column, .top = 7080 + 600 * row,
          .width = 615, .height = 495, .picture = picture, .backColor = kYellow, .tabIndex = tabIndex,
          .isDefault = handler == &Form1::cmd止まる_Click, .accessibleName = spoken, .slot = slot,
          .handler = handler};
}

// Which tile of the ring stands in each border cell of the 49 × 29 grid.
std::map<int, std::pair<int, int>> makeWallCells() {
  // Keys are tile numbers and values are (column, row). The loops overlap only on keys 74 and 102,
  // and both times they give the same cell.
  std::map<int, std::pair<int, int>> cells;
  // Bottom row, columns 4 to 37: column 4 is tile 31 and column 37 is tile 64.
  for (int c = 4; c <= 37; ++c) cells[c + 27] = {c, 28};
  // Column 38 is skipped here and later gets tile 30 from leftOut. Columns 39 to 48 become tiles
  // 65 to 74.
  for (int c = 39; c <= 48; ++c) cells[c + 26] = {c, 28};
  // Right column, bottom to top: row 28 is tile 74, matching the loop above, and row 0 is tile
  // 102.
  for (int r = 0; r <= 28; ++r) cells[102 - r] = {48, r};
  // Top row, right to left: column 48 is tile 102 again and column 1 is tile 149. Column 0 comes
  // from leftOut.
  for (int c = 1; c <= 48; ++c) cells[150 - c] = {c, 0};
  // Left column, rows 2 to 24, as tiles 29 down to 7.
  for (int r = 2; r <= 24; ++r) cells[31 - r] = {0, r};
  // These are the cells the loops leave out: left-column rows 0, 1 and 25 to 28, and bottom-row
  // columns 1 to 3 and 38.
  const std::pair<int, std::pair<int, int>> leftOut[] = {
      {151, {0, 0}}, {150, {0, 1}}, {5, {0, 25}}, {4, {0, 26}},  {2, {0, 27}},
      {0, {0, 28}},  {1, {1, 28}},  {3, {2, 28}}, {6, {3, 28}}, {30, {38, 28}},
  };
  // The loops and this list together give each tile from 0 to 151 exactly one cell, so every
  // lookup the layout makes succeeds.
  for (const auto& [element, cell] : leftOut) cells[element] = cell;
  return cells;
}
// The cell (column, row) of the wall ring that holds tile `element` (0 to 151).
std::pair<int, int> wallCell(int element) {
  // Built on the first call. at() throws std::out_of_range for any number outside 0 to 151.
  static const std::map<int, std::pair<int, int>> cells = makeWallCells();
  return cells.at(element);
}

std::vector<Row> makeLayout() {
  std::vector<Row> rows{
      {.name = "opt着陸", .left = 7440, .top = 8280, .width = 1095, .height = 495,
       .caption = "着陸", .backColor = kPaleYellow, .foreColor = kBlack, .font = kMincho14, .tabIndex = 11,
       .slot = &Form1::opt着陸, .handler = &Form1::opt着陸_Click},
      {.name = "opt飛ぶ", .left = 7440, .top = 7680, .width = 1095, .height = 495,
       .caption = "飛ぶ", .backColor = kPaleYellow, .foreColor = kBlack, .font = kMincho14, .tabIndex = 10,
       .slot = &Form1::opt飛ぶ, .handler = &Form1::opt飛ぶ_Click},
      timer("tmr殺虫剤", &Form1::tmr殺虫剤, &Form1::tmr殺虫剤_Timer),
      timer("tmr飛ぶ下", &Form1::tmr飛ぶ下, &Form1::tmr飛ぶ下_Timer),
      timer("tmr飛ぶ左", &Form1::tmr飛ぶ左, &Form1::tmr飛ぶ左_Timer),
      timer("tmr飛ぶ右", &Form1::tmr飛ぶ右, &Form1::tmr飛ぶ右_Timer),
      timer("tmr飛ぶ上", &Form1::tmr飛ぶ上, &Form1::tmr飛ぶ上_Timer),
      timer("tmrゴキブリ左下", &Form1::tmrゴキブリ左下, &Form1::tmrゴキブリ左下_Timer),
      timer("tmrゴキブリ左上", &Form1::tmrゴキブリ左上, &Form1::tmrゴキブリ左上_Timer),
      timer("tmrゴキブリ右下", &Form1::tmrゴキブリ右下, &Form1::tmrゴキブリ右下_Timer),
      timer("tmrゴキブリ右上", &Form1::tmrゴキブリ右上, &Form1::tmrゴキブリ右上_Timer),
      timer("tmrゴキブリ左", &Form1::tmrゴキブリ左, &Form1::tmrゴキブリ左_Timer),
      timer("tmrゴキブリ右", &Form1::tmrゴキブリ右, &Form1::tmrゴキブリ右_Timer),
      timer("tmrゴキブリ下", &Form1::tmrゴキブリ下, &Form1::tmrゴキブリ下_Timer),
      timer("tmrゴキブリ上", &Form1::tmrゴキブリ上, &Form1::tmrゴキブリ上_Timer),
      timer("tmrおっさん", &Form1::tmrおっさん, &Form1::tmrおっさん_Timer),
      {.name = "cmdEnd", .left = 10440, .top = 8880, .width = 1215, .height = 495,
       .caption = "終了", .backColor = kOrange, .font = kMincho15, .tabIndex = 9, .slot = &Form1::cmdEnd,
       .handler = &Form1::cmdEnd_Click},
      pad("cmd左斜め上", 0, 0, "pad_upleft", "左上へ", 8, &Form1::cmd左斜め上, &Form1::cmd左斜め上_Click),
      pad("cmd上", 1, 0, "pad_up", "上へ", 7, &Form1::cmd上, &Form1::cmd上_Click),
      pad("cmd右斜め上", 2, 0, "pad_upright", "右上へ", 6, &Form1::cmd右斜め上, &Form1::cmd右斜め上_Click),
      pad("cmd左", 0, 1, "pad_left", "左へ", 5, &Form1::cmd左, &Form1::cmd左_Click),
      pad("cmd止まる", 1, 1, "pad_stop", "止まる", 4, &Form1::cmd止まる, &Form1::cmd止まる_Click),
      pad("cmd右", 2, 1, "pad_right", "右へ", 3, &Form1::cmd右, &Form1::cmd右_Click),
      pad("cmd左斜め下", 0, 2, "pad_downleft", "左下へ", 2, &Form1::cmd左斜め下, &Form1::cmd左斜め下_Click),
      pad("cmd下", 1, 2, "pad_down", "下へ", 1, &Form1::cmd下, &Form1::cmd下_Click),
      pad("cmd右斜め下", 2, 2, "pad_downright", "右下へ", 0, &Form1::cmd右斜め下, &Form1::cmd右斜め下_Click),
      timer("tmr右斜め下", &Form1::tmr右斜め下, &Form1::tmr右斜め下_Timer),
      timer("tmr左斜め下", &Form1::tmr左斜め下, &Form1::tmr左斜め下_Timer),
      timer("tmr右斜め上", &Form1::tmr右斜め上, &Form1::tmr右斜め上_Timer),
      timer("tmr左斜め上", &Form1::tmr左斜め上, &Form1::tmr左斜め上_Timer),
      timer("tmr下", &Form1::tmr下, &Form1::tmr下_Timer),
      timer("tmr上", &Form1::tmr上, &Form1::tmr上_Timer),
      timer("tmr右", &Form1::tmr右, &Form1::tmr右_Timer),
      timer("tmr左", &Form1::tmr左, &Form1::tmr左_Timer),
      {.name = "imgチーズ2", .left = 10080, .top = 480, .width = 1275, .height = 1155,
       .picture = "cheese", .slot = &Form1::imgチーズ2},
      {.name = "lblこんちくしょ", .left = 2280, .top = 7440, .width = 2295, .height = 495,
       .caption = "こんちくしょ～", .backColor = kDarkGreen, .foreColor = kYellow, .font = kGothic18,
       .visible = false, .tabIndex = 12, .slot = &Form1::lblこんちくしょ},
  };
  // The wall ring: tiles of 255 × 255 twips on a 240-twip grid, element 151 first.
  static const std::vector<std::string> wallNames = [] {
    // Names run from img壁(0) to img壁(151), indexed by tile number. The vector is static, so the
    // c_str() pointers stored in the rows below stay valid as long as the static layout does.
    std::vector<std::string> names;
    for (int element = 0; element < 152; ++element) names.push_back("img壁(" + std::to_string(element) + ")");
    return names;
  }();
  // Counting down puts tile 151 first. For example, tile 0 maps to cell (0, 28), so it sits at
  // left 0, top 6720. The 255-twip tiles on a 240 grid overlap their neighbours by 15 twips.
  for (int element = 151; element >= 0; --element) {
    const auto [column, row] = wallCell(element);
    rows.push_back({.name = wallNames[element].c_str(), .left = 240 * column, .top = 240 * row,
                    .width = 255, .height = 255, .picture = "wall", .slot = NoSlot<Image>{}});
  }
  // These rows follow the wall tiles, so the cheese, spray, cockroach, old man and menu come after
  // every tile in control order.
  const std::vector<Row> rest{
      {.name = "imgチーズ", .left = 360, .top = 5400, .width = 1275, .height = 1155,
       .picture = "cheese", .visible = false, .slot = &Form1::imgチーズ},
      {.name = "img殺虫剤", .left = 7080, .top = 3000, .width = 1935, .height = 1185,
       .picture = "spray", .slot = &Form1::img殺虫剤},
      {.name = "imgゴキブリ", .left = 1560, .top = 4560, .width = 1275, .height = 1155,
       .picture = "cockroach", .slot = &Form1::imgゴキブリ},
      {.name = "imgおっさん", .left = 120, .top = 6960, .width = 2040, .height = 2460,
       .picture = "oldman", .slot = &Form1::imgおっさん},
      {.name = "IDMmen", .caption = "メニュー", .slot = &Form1::IDMmen},
      {.name = "IDMChito", .caption = "チート", .parent = &Form1::IDMmen, .slot = &Form1::IDMChito},
      {.name = "IDMstop", .caption = "敵の動きが止まる", .parent = &Form1::IDMChito,
       .slot = &Form1::IDMstop, .handler = &Form1::IDMstop_Click},
      {.name = "IDMmoto", .caption = "敵の動きを元に戻す", .parent = &Form1::IDMChito,
       .slot = &Form1::IDMmoto, .handler = &Form1::IDMmoto_Click},
      {.name = "IDMEnd", .caption = "終了", .parent = &Form1::IDMmen, .slot = &Form1::IDMEnd,
       .handler = &Form1::IDMEnd_Click},
  };
  // Appending at the end keeps that order intact.
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

// clang-format on

}  // namespace

const std::vector<ControlRow<Form1>>& Form1::layout() {
  // Built once on the first call. Every later load reuses the same rows, whose wall names point
  // into the static name vector.
  static const std::vector<Row> rows = makeLayout();
  return rows;
}
