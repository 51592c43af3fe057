#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <map>
#include <set>

#include "headless/GameHarness.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/pictures/LayoutPictures.h"
#include "platform/view/Canvas.h"
#include "platform/view/Fonts.h"

// The three screens as their layouts make them: every control with its place, size, picture, caption,
// colours, font, tab position and visibility, the windows and the menu. The expected values are written
// out here from the layouts, independently of the program's own tables, so that a wrong number anywhere
// in the program shows.
namespace {

enum class Kind { Image, Label, Command, Option, Timer, Menu };

const QColor kDarkGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kPaleYellow(255, 255, 128);
const QColor kOrange(255, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const char* const kMincho = "ＭＳ Ｐ明朝";
const char* const kGothic = "ＭＳ Ｐゴシック";

struct Expected {
  const char* name;
  Kind kind;
  int left = 0, top = 0, width = 0, height = 0;
  // The embedded layout picture, by name.
  const char* picture = nullptr;
  const char* caption = nullptr;
  QColor back{}, fore{};
  const char* face = nullptr;
  double points = 0;
  bool visible = true;
  int tab = -1;
  bool isDefault = false;
  // Menu items: the item above in the menu tree.
  const char* parent = nullptr;
  // Timers: the Interval once the screen's load has run (every timer is made with 0).
  int interval = 0;
};

Expected timer(const char* name, int intervalAfterLoad = 0) {
  return {.name = name, .kind = Kind::Timer, .interval = intervalAfterLoad};
}

Expected pad(const char* name, int left, int top, const char* picture, int tab) {
  return {.name = name,
          .kind = Kind::Command,
          .left = left,
          .top = top,
          .width = 615,
          .height = 495,
          .picture = picture,
          .back = kYellow,
          .tab = tab,
          .isDefault = QByteArray(name) == "cmd止まる"};
}

// The wall ring: the element held by each border cell (column 0 to 48, row 0 to 28).
std::map<int, std::pair<int, int>> wallCells() {
  std::map<int, std::pair<int, int>> cells;
  for (int c = 4; c <= 37; ++c) cells[c + 27] = {c, 28};
  for (int c = 39; c <= 48; ++c) cells[c + 26] = {c, 28};
  for (int r = 0; r <= 28; ++r) cells[102 - r] = {48, r};
  for (int c = 1; c <= 48; ++c) cells[150 - c] = {c, 0};
  for (int r = 2; r <= 24; ++r) cells[31 - r] = {0, r};
  const std::pair<int, std::pair<int, int>> rest[] = {
      {151, {0, 0}}, {150, {0, 1}}, {5, {0, 25}}, {4, {0, 26}}, {2, {0, 27}},
      {0, {0, 28}},  {1, {1, 28}},  {3, {2, 28}}, {6, {3, 28}}, {30, {38, 28}}};
  for (const auto& [element, cell] : rest) cells[element] = cell;
  return cells;
}

std::vector<Expected> gameScreen() {
  static const std::vector<QByteArray> wallNames = [] {
    std::vector<QByteArray> names;
    for (int element = 151; element >= 0; --element)
      names.push_back("img壁(" + QByteArray::number(element) + ")");
    return names;
  }();
  const auto cells = wallCells();

  // clang-format off
  std::vector<Expected> rows{
      {.name = "opt着陸", .kind = Kind::Option, .left = 7440, .top = 8280, .width = 1095, .height = 495,
       .caption = "着陸", .back = kPaleYellow, .fore = kBlack, .face = kMincho, .points = 14.25, .tab = 11},
      {.name = "opt飛ぶ", .kind = Kind::Option, .left = 7440, .top = 7680, .width = 1095, .height = 495,
       .caption = "飛ぶ", .back = kPaleYellow, .fore = kBlack, .face = kMincho, .points = 14.25, .tab = 10},
      timer("tmr殺虫剤"), timer("tmr飛ぶ下"), timer("tmr飛ぶ左"), timer("tmr飛ぶ右"), timer("tmr飛ぶ上"),
      timer("tmrゴキブリ左下"), timer("tmrゴキブリ左上"), timer("tmrゴキブリ右下"), timer("tmrゴキブリ右上"),
      timer("tmrゴキブリ左"), timer("tmrゴキブリ右"), timer("tmrゴキブリ下"), timer("tmrゴキブリ上"),
      timer("tmrおっさん"),
      {.name = "cmdEnd", .kind = Kind::Command, .left = 10440, .top = 8880, .width = 1215, .height = 495,
       .caption = "終了", .back = kOrange, .face = kMincho, .points = 15.75, .tab = 9},
      pad("cmd左斜め上", 4920, 7080, "pad_upleft", 8),
      pad("cmd上", 5640, 7080, "pad_up", 7),
      pad("cmd右斜め上", 6360, 7080, "pad_upright", 6),
      pad("cmd左", 4920, 7680, "pad_left", 5),
      pad("cmd止まる", 5640, 7680, "pad_stop", 4),
      pad("cmd右", 6360, 7680, "pad_right", 3),
      pad("cmd左斜め下", 4920, 8280, "pad_downleft", 2),
      pad("cmd下", 5640, 8280, "pad_down", 1),
      pad("cmd右斜め下", 6360, 8280, "pad_downright", 0),
      timer("tmr右斜め下"), timer("tmr左斜め下"), timer("tmr右斜め上"), timer("tmr左斜め上"),
      timer("tmr下"), timer("tmr上"), timer("tmr右"), timer("tmr左"),
      {.name = "imgチーズ2", .kind = Kind::Image, .left = 10080, .top = 480, .width = 1275, .height = 1155,
       .picture = "cheese"},
      {.name = "lblこんちくしょ", .kind = Kind::Label, .left = 2280, .top = 7440, .width = 2295, .height = 495,
       .caption = "こんちくしょ～", .back = kDarkGreen, .fore = kYellow, .face = kGothic, .points = 18,
       .visible = false, .tab = 12},
  };
  for (int element = 151; element >= 0; --element) {
    const auto [column, row] = cells.at(element);
    rows.push_back({.name = wallNames[151 - element].constData(), .kind = Kind::Image, .left = 240 * column,
                    .top = 240 * row, .width = 255, .height = 255, .picture = "wall"});
  }
  const std::vector<Expected> rest{
      {.name = "imgチーズ", .kind = Kind::Image, .left = 360, .top = 5400, .width = 1275, .height = 1155,
       .picture = "cheese", .visible = false},
      {.name = "img殺虫剤", .kind = Kind::Image, .left = 7080, .top = 3000, .width = 1935, .height = 1185,
       .picture = "spray"},
      {.name = "imgゴキブリ", .kind = Kind::Image, .left = 1560, .top = 4560, .width = 1275, .height = 1155,
       .picture = "cockroach"},
      {.name = "imgおっさん", .kind = Kind::Image, .left = 120, .top = 6960, .width = 2040, .height = 2460,
       .picture = "oldman"},
      {.name = "IDMmen", .kind = Kind::Menu, .caption = "メニュー"},
      {.name = "IDMChito", .kind = Kind::Menu, .caption = "チート", .parent = "IDMmen"},
      {.name = "IDMstop", .kind = Kind::Menu, .caption = "敵の動きが止まる", .parent = "IDMChito"},
      {.name = "IDMmoto", .kind = Kind::Menu, .caption = "敵の動きを元に戻す", .parent = "IDMChito"},
      {.name = "IDMEnd", .kind = Kind::Menu, .caption = "終了", .parent = "IDMmen"},
  };
  // clang-format on
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

// clang-format off
const std::vector<Expected> kWinScreen{
    {.name = "cmdもう一回2", .kind = Kind::Command, .left = 3360, .top = 2040, .width = 1215, .height = 495,
     .caption = "もう一回", .back = kYellow, .face = kMincho, .points = 12, .tab = 2},
    timer("tmrもしゃ", 100),
    timer("tmrゴキモグ", 50),
    {.name = "cmdおしまい", .kind = Kind::Command, .left = 2040, .top = 2040, .width = 1215, .height = 495,
     .caption = "おしまい", .back = kRed, .face = kMincho, .points = 12, .tab = 0},
    {.name = "lblName", .kind = Kind::Label, .left = 3480, .top = 960, .width = 2295, .height = 615,
     .caption = "おめでトゥ～", .back = kDarkGreen, .fore = kYellow, .face = kMincho, .points = 18, .tab = 1},
    {.name = "imgもしゃ", .kind = Kind::Image, .left = 1080, .top = 1200, .width = 600, .height = 570,
     .picture = "mosya"},
    {.name = "imgゴキモグ", .kind = Kind::Image, .left = 1440, .top = 240, .width = 1155, .height = 1275,
     .picture = "munch"},
    {.name = "imgチーズ食", .kind = Kind::Image, .left = 360, .top = 240, .width = 1275, .height = 1155,
     .picture = "cheese"},
};

const std::vector<Expected> kLoseScreen{
    {.name = "cmdもう一回", .kind = Kind::Command, .left = 1800, .top = 2520, .width = 1215, .height = 495,
     .caption = "もう一回", .back = kYellow, .face = kMincho, .points = 12, .tab = 2},
    {.name = "cmdEnd", .kind = Kind::Command, .left = 360, .top = 2520, .width = 1215, .height = 495,
     .caption = "おしまい", .back = kRed, .face = kMincho, .points = 12, .tab = 1},
    timer("tmr殺した", 100),
    {.name = "lblざんねんでした", .kind = Kind::Label, .left = 3480, .top = 2640, .width = 2895, .height = 495,
     .caption = "ざんねんでした", .back = kDarkGreen, .fore = kYellow, .face = kGothic, .points = 20.25, .tab = 0},
    {.name = "imgしめしめ", .kind = Kind::Image, .left = 4080, .top = 0, .width = 2040, .height = 2460,
     .picture = "gloat"},
    {.name = "img殺した", .kind = Kind::Image, .left = 1680, .top = 480, .width = 1935, .height = 1185,
     .picture = "spray"},
    {.name = "imgゴキ死", .kind = Kind::Image, .left = 480, .top = 720, .width = 1155, .height = 1275,
     .picture = "dead"},
};
// clang-format on

struct ExpectedWindow {
  const char* caption;
  int clientWidth, clientHeight;  // twips
  bool minimizeBox;
  bool menuBar;
  int storedLeft, storedTop;  // twips
};

QString where(const Expected& row, const char* what) {
  return QStringLiteral("%1: %2").arg(QString::fromUtf8(row.name), QString::fromUtf8(what));
}

#define CHECK_EQ(actual, expected, row, what)                                         \
  do {                                                                                \
    if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__)) { \
      qWarning("%s", qPrintable(where(row, what)));                                   \
      return;                                                                         \
    }                                                                                 \
  } while (false)

void checkFont(const QFont& font, const Expected& row) {
  CHECK_EQ(font.family(), QString::fromUtf8(row.face), row, "font face");
  CHECK_EQ(font.pointSizeF(), row.points, row, "font size");
  CHECK_EQ(font.bold(), true, row, "bold");
  CHECK_EQ(font.italic(), false, row, "not italic");
  CHECK_EQ(font.underline(), false, row, "not underlined");
  // The layouts' Windows fonts are drawn with the IPA fonts of the same style.
  const QString drawnWith = QString::fromUtf8(row.face) == QString::fromUtf8(kMincho)
                                ? QStringLiteral("IPAPMincho")
                                : QStringLiteral("IPAPGothic");
  CHECK_EQ(QFontInfo(font).family(), drawnWith, row, "font drawn");
}

void checkGeometry(const Control* c, const Expected& row) {
  CHECK_EQ(c->Left(), float(row.left), row, "Left");
  CHECK_EQ(c->Top(), float(row.top), row, "Top");
  CHECK_EQ(c->Width(), float(row.width), row, "Width");
  CHECK_EQ(c->Height(), float(row.height), row, "Height");
  CHECK_EQ(c->Visible(), row.visible, row, "Visible");
}

// A button's widget stands where its model says, in pixels, and shows when it does.
void checkWidget(const Screen& screen, const Control* c, const Expected& row) {
  const QWidget* widget = ScreenView::of(screen)->buttonFor(c);
  QVERIFY2(widget, qPrintable(where(row, "no widget")));
  CHECK_EQ(widget->geometry(), QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15), row,
           "widget geometry");
  CHECK_EQ(widget->isVisibleTo(ScreenView::of(screen)), row.visible, row, "widget visible");
  CHECK_EQ(widget->focusPolicy(), Qt::StrongFocus, row, "takes the focus");
}

void checkControl(const Screen& screen, const Control* c, const Expected& row) {
  CHECK_EQ(c->name(), QString::fromUtf8(row.name), row, "name in control order");
  switch (row.kind) {
    case Kind::Image: {
      const auto* image = dynamic_cast<const Image*>(c);
      QVERIFY2(image, qPrintable(where(row, "not an image")));
      checkGeometry(c, row);
      CHECK_EQ(image->Picture(), layoutPicture(QString::fromUtf8(row.picture)), row, "picture");
      CHECK_EQ(image->Picture().width() * 15, row.width, row, "picture width");
      CHECK_EQ(image->Picture().height() * 15, row.height, row, "picture height");
      break;
    }
    case Kind::Label: {
      const auto* label = dynamic_cast<const Label*>(c);
      QVERIFY2(label, qPrintable(where(row, "not a label")));
      checkGeometry(c, row);
      CHECK_EQ(label->Caption(), QString::fromUtf8(row.caption), row, "caption");
      CHECK_EQ(label->BackColor(), row.back, row, "background");
      CHECK_EQ(label->ForeColor(), row.fore, row, "text colour");
      checkFont(label->Font(), row);
      CHECK_EQ(c->TabIndex(), row.tab, row, "tab position");
      break;
    }
    case Kind::Command: {
      const auto* button = dynamic_cast<const CommandButton*>(c);
      QVERIFY2(button, qPrintable(where(row, "not a command button")));
      checkGeometry(c, row);
      CHECK_EQ(button->Caption(), QString::fromUtf8(row.caption ? row.caption : ""), row, "caption");
      CHECK_EQ(button->BackColor(), row.back, row, "background");
      if (row.face) checkFont(button->Font(), row);
      if (row.picture)
        CHECK_EQ(button->Picture(), layoutPicture(QString::fromUtf8(row.picture)), row, "picture");
      else
        CHECK_EQ(button->Picture().isNull(), true, row, "no picture");
      CHECK_EQ(button->Default(), row.isDefault, row, "default button");
      CHECK_EQ(c->TabIndex(), row.tab, row, "tab position");
      checkWidget(screen, c, row);
      break;
    }
    case Kind::Option: {
      const auto* option = dynamic_cast<const OptionButton*>(c);
      QVERIFY2(option, qPrintable(where(row, "not an option button")));
      checkGeometry(c, row);
      CHECK_EQ(option->Caption(), QString::fromUtf8(row.caption), row, "caption");
      CHECK_EQ(option->BackColor(), row.back, row, "background");
      CHECK_EQ(option->ForeColor(), row.fore, row, "text colour");
      checkFont(option->Font(), row);
      CHECK_EQ(option->Value(), false, row, "not selected by the layout");
      CHECK_EQ(c->TabIndex(), row.tab, row, "tab position");
      checkWidget(screen, c, row);
      break;
    }
    case Kind::Timer: {
      const auto* timer = dynamic_cast<const Timer*>(c);
      QVERIFY2(timer, qPrintable(where(row, "not a timer")));
      CHECK_EQ(timer->Enabled(), true, row, "Enabled");
      CHECK_EQ(timer->Interval(), row.interval, row, "Interval");
      break;
    }
    case Kind::Menu: {
      const auto* item = dynamic_cast<const MenuItem*>(c);
      QVERIFY2(item, qPrintable(where(row, "not a menu item")));
      CHECK_EQ(item->Caption(), QString::fromUtf8(row.caption), row, "caption");
      CHECK_EQ(item->parent() ? item->parent()->name() : QString(), QString::fromUtf8(row.parent), row,
               "parent");
      break;
    }
  }
}

void checkLayout(const Screen& screen, const std::vector<Expected>& rows) {
  QCOMPARE(screen.controls().size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    checkControl(screen, screen.controls()[i], rows[i]);
    if (QTest::currentTestFailed()) return;
  }
}

void checkWindow(const Screen& screen, const ExpectedWindow& expected) {
  ScreenView* view = ScreenView::of(screen);
  QCOMPARE(view->windowTitle(), QString::fromUtf8(expected.caption));
  QCOMPARE(view->canvas()->size(), QSize(expected.clientWidth / 15, expected.clientHeight / 15));
  const Qt::WindowFlags flags = view->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), expected.minimizeBox);
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
  QVERIFY(view->minimumSize() == view->maximumSize());  // the window cannot be resized
  QVERIFY(!view->windowIcon().isNull());
  QCOMPARE(view->menuWidget() != nullptr && view->menuWidget()->isVisibleTo(view), expected.menuBar);
  // The background shows where nothing stands: the bottom right corner of the client area.
  const QImage shot = view->canvas()->grab().toImage();
  QCOMPARE(shot.pixelColor(shot.width() - 2, shot.height() - 2), kDarkGreen);
  // The client area opens where the layout stores it.
  QCOMPARE(view->canvas()->mapToGlobal(QPoint(0, 0)),
           QPoint(expected.storedLeft / 15, expected.storedTop / 15));
}

// A screen with a menu of two items, built from whichever table a test gives it.
class MenuScreen : public Screen {
 public:
  MenuScreen(Forms& forms, std::vector<ControlRow<MenuScreen>> rows)
      : Screen(forms, QStringLiteral("frmMenu"),
               {.caption = "menu",
                .clientWidth = 3000,
                .clientHeight = 1500,
                .backColor = 0x00008000,
                .minimizeBox = false,
                .storedLeft = 0,
                .storedTop = 0,
                .icon = nullptr}),
        rows_(std::move(rows)) {}

  MenuItem* IDMa = nullptr;
  MenuItem* IDMb = nullptr;
  Image* imgA = nullptr;

 protected:
  void makeControls() override { LayoutBuilder::build(*this, rows_); }

 private:
  std::vector<ControlRow<MenuScreen>> rows_;
};

using MenuRows = std::vector<ControlRow<MenuScreen>>;

}  // namespace

Q_DECLARE_METATYPE(MenuRows)

class Layout : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { substituteLayoutFonts(); }

  // The game screen as made, before its load handler selects Land: the greeting is the load's first
  // step, so while it is open every control still has its layout values.
  void gameScreenAsMade() {
    GameHarness h;
    bool checked = false;
    h.boxes.script.push_back({kIdOk, [&] {
                                checkLayout(h.f(), gameScreen());
                                checked = true;
                              }});
    h.start();
    QVERIFY(checked);
    QVERIFY(!QTest::currentTestFailed());
  }

  void gameScreenWindowAndMenu() {
    GameHarness h;
    h.start();
    checkWindow(h.f(), {.caption = "カサリンド",
                        .clientWidth = 11835,
                        .clientHeight = 9540,
                        .minimizeBox = true,
                        .menuBar = true,
                        .storedLeft = 255,
                        .storedTop = 945});
    // The menu bar's tree, as the player opens it: no shortcuts, no check marks, all enabled.
    QMenuBar* bar = ScreenView::of(h.f())->menuBar();
    QCOMPARE(bar->actions().size(), 1);
    QAction* title = bar->actions()[0];
    QCOMPARE(title->text(), QStringLiteral("メニュー"));
    QVERIFY(title->menu());
    const QList<QAction*> items = title->menu()->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("チート"));
    QVERIFY(items[0]->menu());
    QCOMPARE(items[1]->text(), QStringLiteral("終了"));
    const QList<QAction*> cheat = items[0]->menu()->actions();
    QCOMPARE(cheat.size(), 2);
    QCOMPARE(cheat[0]->text(), QStringLiteral("敵の動きが止まる"));
    QCOMPARE(cheat[1]->text(), QStringLiteral("敵の動きを元に戻す"));
    for (QAction* action : {title, items[0], items[1], cheat[0], cheat[1]}) {
      QVERIFY(action->isEnabled() && action->isVisible());
      QVERIFY(!action->isCheckable());
      QVERIFY(action->shortcut().isEmpty());
    }
  }

  void winScreen() {
    GameHarness h;
    h.start();
    h.forms.dispatch([&] { h.game.frmやった.Show(); });
    checkLayout(h.game.frmやった, kWinScreen);
    if (QTest::currentTestFailed()) return;
    checkWindow(h.game.frmやった, {.caption = "やった",
                                   .clientWidth = 5910,
                                   .clientHeight = 2685,
                                   .minimizeBox = false,
                                   .menuBar = false,
                                   .storedLeft = 2670,
                                   .storedTop = 3885});
  }

  void loseScreen() {
    GameHarness h;
    h.start();
    h.forms.dispatch([&] { h.game.frm死.Show(); });
    checkLayout(h.game.frm死, kLoseScreen);
    if (QTest::currentTestFailed()) return;
    checkWindow(h.game.frm死, {.caption = "ざんねん",
                               .clientWidth = 6600,
                               .clientHeight = 3345,
                               .minimizeBox = false,
                               .menuBar = false,
                               .storedLeft = 2475,
                               .storedTop = 3585});
  }

  // A menu row whose parent is not an earlier menu row stops the load before any control is made, with
  // the error that ends the program, naming the row and its parent.
  void wrongMenuParentFailsByName_data() {
    using Row = ControlRow<MenuScreen>;
    QTest::addColumn<MenuRows>("rows");
    QTest::addColumn<QString>("error");
    const Row a{.name = "IDMa", .caption = "a", .slot = &MenuScreen::IDMa};
    const Row bUnderA{.name = "IDMb", .caption = "b", .parent = &MenuScreen::IDMa, .slot = &MenuScreen::IDMb};
    QTest::newRow("parent later")
        << MenuRows{bUnderA, a} << "frmMenu: row IDMb names IDMa as its parent, which is not an earlier row";
    QTest::newRow("its own parent")
        << MenuRows{{.name = "IDMa", .parent = &MenuScreen::IDMa, .slot = &MenuScreen::IDMa}}
        << "frmMenu: row IDMa names IDMa as its parent, which is not an earlier row";
    QTest::newRow("parent no row makes")
        << MenuRows{bUnderA} << "frmMenu: row IDMb names a parent that no row of the table makes";
    QTest::newRow("not a menu item")
        << MenuRows{a, {.name = "imgA", .parent = &MenuScreen::IDMa, .slot = &MenuScreen::imgA}}
        << "frmMenu: row imgA is not a menu item but names a parent";
  }
  void wrongMenuParentFailsByName() {
    QFETCH(MenuRows, rows);
    QFETCH(QString, error);
    ManualClock clock;
    ScriptedMessageBoxes boxes;
    Forms forms{clock, boxes, ScreenView::make, QStringLiteral("/nonexistent"), QStringLiteral("test")};
    MenuScreen screen(forms, rows);
    forms.dispatch([&] { screen.Show(); });
    QVERIFY(forms.ended());
    QCOMPARE(forms.exitCode(), 1);
    QCOMPARE(boxes.prompts(), QList<QString>{error});
    QVERIFY(!screen.IDMa && !screen.IDMb && !screen.imgA);
  }

  // The same rows in the right order build the tree.
  void menuParentsInOrderBuild() {
    ManualClock clock;
    ScriptedMessageBoxes boxes;
    Forms forms{clock, boxes, ScreenView::make, QStringLiteral("/nonexistent"), QStringLiteral("test")};
    MenuScreen screen(
        forms, {{.name = "IDMa", .caption = "a", .slot = &MenuScreen::IDMa},
                {.name = "IDMb", .caption = "b", .parent = &MenuScreen::IDMa, .slot = &MenuScreen::IDMb}});
    forms.dispatch([&] { screen.Show(); });
    QVERIFY(!forms.ended());
    QCOMPARE(screen.IDMb->parent(), screen.IDMa);
  }

  // The ring's cell rule gives every one of the 152 elements its own border cell.
  void wallRingCoversTheBorderOnce() {
    const auto cells = wallCells();
    QCOMPARE(cells.size(), size_t(152));
    std::set<std::pair<int, int>> distinct;
    for (const auto& [element, cell] : cells) {
      QVERIFY(element >= 0 && element <= 151);
      const auto [column, row] = cell;
      QVERIFY(column == 0 || column == 48 || row == 0 || row == 28);
      distinct.insert(cell);
    }
    QCOMPARE(distinct.size(), size_t(152));
  }
};

QTEST_MAIN(Layout)
#include "tst_layout.moc"
