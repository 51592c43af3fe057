#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>
#include <set>

#include "headless/GameHarness.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/numbers/Twips.h"
#include "platform/pictures/LayoutPictures.h"
#include "platform/view/Canvas.h"
#include "platform/view/Fonts.h"

// The three screens as their layouts make them, checked by what must hold rather than row by row: the
// places a player sees, what every row satisfies, the menu as the player opens it, the windows, and the
// wall ring by its rule's results. How each control looks is pinned by tst_renderings, which picture is
// drawn over which by tst_startup, and the tab order as the keyboard walks it by tst_keyboard.
namespace {

const QColor kDarkGreen(0, 128, 0);

enum class Which { Game, Win, Lose };

// A control's place and size in twips.
struct Place {
  Which screen;
  const char* name;
  int left, top, width, height;
};

// clang-format off
// The places the game's description gives: the options, 終了, the old man, the cheeses, where the
// cockroach and the spray start, and the result screens' two buttons. The pad is checked as a grid.
const Place kPlaces[] = {
    {Which::Game, "opt飛ぶ", 7440, 7680, 1095, 495},
    {Which::Game, "opt着陸", 7440, 8280, 1095, 495},
    {Which::Game, "cmdEnd", 10440, 8880, 1215, 495},
    {Which::Game, "imgおっさん", 120, 6960, 2040, 2460},
    {Which::Game, "imgチーズ2", 10080, 480, 1275, 1155},
    {Which::Game, "imgチーズ", 360, 5400, 1275, 1155},
    {Which::Game, "imgゴキブリ", 1560, 4560, 1275, 1155},
    {Which::Game, "img殺虫剤", 7080, 3000, 1935, 1185},
    {Which::Win, "cmdおしまい", 2040, 2040, 1215, 495},
    {Which::Win, "cmdもう一回2", 3360, 2040, 1215, 495},
    {Which::Lose, "cmdEnd", 360, 2520, 1215, 495},
    {Which::Lose, "cmdもう一回", 1800, 2520, 1215, 495},
};

// The pad as the player sees it: each arrow where it points, 615 × 495 twips, in columns 720 twips apart
// from 4920 and rows 600 apart from 7080.
const char* const kPad[3][3] = {
    {"cmd左斜め上", "cmd上", "cmd右斜め上"},
    {"cmd左", "cmd止まる", "cmd右"},
    {"cmd左斜め下", "cmd下", "cmd右斜め下"},
};

// The menu's commands by the captions the player follows from the menu bar, and the item each is.
const std::pair<QStringList, const char*> kMenuCommands[] = {
    {{"メニュー", "チート", "敵の動きが止まる"}, "IDMstop"},
    {{"メニュー", "チート", "敵の動きを元に戻す"}, "IDMmoto"},
    {{"メニュー", "終了"}, "IDMEnd"},
};
// clang-format on

// The wall ring: 152 tiles of 255 × 255 twips, one in each border cell of a 49 × 29 grid of 240 twips.
constexpr int kWallColumns = 49, kWallRows = 29, kWallPitch = 240, kWallTile = 255, kWallTiles = 152;

QString where(const Control* c, const char* what) {
  return QStringLiteral("%1: %2").arg(c->name(), QString::fromUtf8(what));
}

#define CHECK_EQ(actual, expected, control, what)                                     \
  do {                                                                                \
    if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__)) { \
      qWarning("%s", qPrintable(where(control, what)));                               \
      return;                                                                         \
    }                                                                                 \
  } while (false)

// Runs `check` on each screen as its layout makes it: the game screen while its greeting is open, before
// its load has written anything; a result screen once shown.
void onEachScreen(const std::function<void(Which, const Screen&)>& check) {
  {
    GameHarness h;
    bool checked = false;
    h.boxes.script.push_back({kIdOk, [&] {
                                check(Which::Game, h.f());
                                checked = true;
                              }});
    h.start();
    QVERIFY(checked);
  }
  for (Which which : {Which::Win, Which::Lose}) {
    if (QTest::currentTestFailed()) return;
    GameHarness h;
    h.start();
    Screen& screen = which == Which::Win ? static_cast<Screen&>(h.game.frmやった) : h.game.frm死;
    h.forms.dispatch([&] { screen.Show(); });
    check(which, screen);
  }
}

void checkPlace(const Screen& screen, const char* name, int left, int top, int width, int height) {
  const Control* c = GameHarness::controlNamed(screen, QString::fromUtf8(name));
  QVERIFY2(c, name);
  CHECK_EQ(c->Left(), float(left), c, "Left");
  CHECK_EQ(c->Top(), float(top), c, "Top");
  CHECK_EQ(c->Width(), float(width), c, "Width");
  CHECK_EQ(c->Height(), float(height), c, "Height");
}

bool isButton(const Control* c) {
  return dynamic_cast<const CommandButton*>(c) || dynamic_cast<const OptionButton*>(c);
}

// What every row of a layout satisfies, whatever its place: a visible thing lies inside its window; an
// image shows a picture of its own size; a button is a tab stop, and its widget stands where its model
// says; the tab positions run 0, 1, 2, … without a gap or a repeat; everything that can be clicked or
// ticks has its handler; a menu item hangs under an item made before it.
void checkEveryRow(const Screen& screen) {
  const WindowLayout& window = screen.window();
  std::vector<int> tabs;
  for (size_t i = 0; i < screen.controls().size(); ++i) {
    const Control* c = screen.controls()[i];
    const auto* timer = dynamic_cast<const Timer*>(c);
    const auto* item = dynamic_cast<const MenuItem*>(c);
    if (!timer && !item) {
      QVERIFY2(c->Left() >= 0 && c->Top() >= 0 && c->Left() + c->Width() <= window.clientWidth &&
                   c->Top() + c->Height() <= window.clientHeight,
               qPrintable(where(c, "outside its window")));
    }
    if (const auto* image = dynamic_cast<const Image*>(c)) {
      QVERIFY2(!image->Picture().isNull(), qPrintable(where(c, "no picture")));
      CHECK_EQ(image->Picture().width() * kTwipsPerPixel, int(c->Width()), c, "picture width");
      CHECK_EQ(image->Picture().height() * kTwipsPerPixel, int(c->Height()), c, "picture height");
    }
    if (isButton(c)) {
      QVERIFY2(c->TabIndex() >= 0, qPrintable(where(c, "not a tab stop")));
      const QWidget* widget = ScreenView::of(screen)->buttonFor(c);
      QVERIFY2(widget, qPrintable(where(c, "no widget")));
      CHECK_EQ(widget->geometry(),
               QRect(twipsToPixels(c->Left()), twipsToPixels(c->Top()), twipsToPixels(c->Width()),
                     twipsToPixels(c->Height())),
               c, "widget geometry");
      CHECK_EQ(widget->isVisibleTo(ScreenView::of(screen)), c->Visible(), c, "widget visible");
      CHECK_EQ(widget->focusPolicy(), Qt::StrongFocus, c, "takes the focus");
    }
    if (c->TabIndex() >= 0) tabs.push_back(c->TabIndex());
    const bool hasChildren = std::any_of(screen.controls().begin(), screen.controls().end(), [&](Control* o) {
      const auto* child = dynamic_cast<const MenuItem*>(o);
      return child && child->parent() == item;
    });
    if (isButton(c) || timer || (item && !hasChildren))
      QVERIFY2(bool(c->event), qPrintable(where(c, "no handler")));
    if (item && item->parent()) {
      const auto parent = std::find(screen.controls().begin(), screen.controls().end(), item->parent());
      QVERIFY2(parent - screen.controls().begin() < std::ptrdiff_t(i),
               qPrintable(where(c, "its parent is not an earlier row")));
    }
  }
  std::sort(tabs.begin(), tabs.end());
  for (size_t i = 0; i < tabs.size(); ++i)
    QVERIFY2(tabs[i] == int(i), qPrintable(QStringLiteral("tab position %1 missing or repeated").arg(i)));
}

// What a screen's header declares for its controls: the slots (`MenuItem* IDMstop = nullptr;`) and the
// handlers named by control and event (`void IDMstop_Click();`), by name.
struct Declarations {
  QStringList slotNames, handlerNames;
};

Declarations declaredIn(const QString& header) {
  QFile file(QStringLiteral(KASARINDO_SOURCE_DIR "/") + header);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(file.readAll());
  Declarations found;
  static const QRegularExpression slot(
      QStringLiteral(
          R"(^\s*(?:Image|Label|CommandButton|OptionButton|Timer|MenuItem)\s*\*\s*(\S+?)\s*(?:=[^;]*)?;)"),
      QRegularExpression::MultilineOption);
  static const QRegularExpression handler(QStringLiteral(R"(^\s*void\s+(\S+_(?:Click|Timer))\s*\(\s*\))"),
                                          QRegularExpression::MultilineOption);
  for (const QRegularExpressionMatch& m : slot.globalMatch(text)) found.slotNames << m.captured(1);
  for (const QRegularExpressionMatch& m : handler.globalMatch(text)) found.handlerNames << m.captured(1);
  return found;
}

// Every slot and handler the screen's header declares has its row, and the other way round. A slot or a
// handler without a row compiles and passes every other check: dead code that nothing would find. The
// rows' side keeps the reading of the header honest: a declaration it missed fails there.
template <class F>
void checkDeclarations(const F& screen, const char* header, const char* table) {
  const Declarations declared = declaredIn(QString::fromUtf8(header));
  const QString fix = QStringLiteral("give it its row in %1 (HACKING, \"Adding a control\"), or remove it")
                          .arg(QString::fromUtf8(table));
  for (const QString& slot : declared.slotNames)
    QVERIFY2(
        GameHarness::controlNamed(screen, slot),
        qPrintable(QStringLiteral("%1 declares the slot %2, but no row of %3's layout makes a control of "
                                  "that name: %4")
                       .arg(QString::fromUtf8(header), slot, screen.name(), fix)));
  for (const QString& handler : declared.handlerNames) {
    const QString control = handler.section(QLatin1Char('_'), 0, -2);
    const Control* c = GameHarness::controlNamed(screen, control);
    QVERIFY2(c && c->event,
             qPrintable(QStringLiteral("%1 declares the handler %2, but no row of %3's layout names it: %4")
                            .arg(QString::fromUtf8(header), handler, screen.name(), fix)));
  }
  for (const ControlRow<F>& row : F::layout()) {
    const QString name = QString::fromUtf8(row.name);
    if (!std::holds_alternative<NoSlot<Image>>(row.slot.held))
      QVERIFY2(
          declared.slotNames.contains(name),
          qPrintable(QStringLiteral("the row %1 has a slot that %2 does not declare as `Kind* %1 = nullptr;`")
                         .arg(name, QString::fromUtf8(header))));
    if (row.handler)
      QVERIFY2(declared.handlerNames.contains(name + QStringLiteral("_Click")) ||
                   declared.handlerNames.contains(name + QStringLiteral("_Timer")),
               qPrintable(
                   QStringLiteral("the row %1 has a handler that %2 does not declare as %1_Click or %1_Timer")
                       .arg(name, QString::fromUtf8(header))));
  }
}

struct ExpectedWindow {
  const char* caption;
  int clientWidth, clientHeight;  // twips
  bool minimizeBox;
  bool menuBar;
  int storedLeft, storedTop;  // twips
};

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

  void placesThePlayerSees() {
    onEachScreen([](Which which, const Screen& screen) {
      for (const Place& place : kPlaces) {
        if (place.screen != which) continue;
        checkPlace(screen, place.name, place.left, place.top, place.width, place.height);
        if (QTest::currentTestFailed()) return;
      }
      if (which != Which::Game) return;
      for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
          checkPlace(screen, kPad[row][column], 4920 + 720 * column, 7080 + 600 * row, 615, 495);
          if (QTest::currentTestFailed()) return;
        }
    });
  }

  void everyRow() {
    onEachScreen([](Which, const Screen& screen) { checkEveryRow(screen); });
  }

  void everyDeclaredSlotAndHandlerHasItsRow() {
    onEachScreen([](Which which, const Screen& screen) {
      switch (which) {
        case Which::Game:
          return checkDeclarations(dynamic_cast<const Form1&>(screen), "game/Form1.h",
                                   "game/Form1Layout.cpp");
        case Which::Win:
          return checkDeclarations(dynamic_cast<const WinScreen&>(screen), "screens/WinScreen.h",
                                   "the table at the top of screens/WinScreen.cpp");
        case Which::Lose:
          return checkDeclarations(dynamic_cast<const LoseScreen&>(screen), "screens/LoseScreen.h",
                                   "the table at the top of screens/LoseScreen.cpp");
      }
    });
  }

  void windows() {
    onEachScreen([](Which which, const Screen& screen) {
      switch (which) {
        case Which::Game:
          checkWindow(screen, {.caption = "カサリンド",
                               .clientWidth = 11835,
                               .clientHeight = 9540,
                               .minimizeBox = true,
                               .menuBar = true,
                               .storedLeft = 255,
                               .storedTop = 945});
          break;
        case Which::Win:
          checkWindow(screen, {.caption = "やった",
                               .clientWidth = 5910,
                               .clientHeight = 2685,
                               .minimizeBox = false,
                               .menuBar = false,
                               .storedLeft = 2670,
                               .storedTop = 3885});
          break;
        case Which::Lose:
          checkWindow(screen, {.caption = "ざんねん",
                               .clientWidth = 6600,
                               .clientHeight = 3345,
                               .minimizeBox = false,
                               .menuBar = false,
                               .storedLeft = 2475,
                               .storedTop = 3585});
          break;
      }
    });
  }

  // Each command of the menu where the player finds it, by its captions from the menu bar: every step on
  // the way a submenu, the command itself enabled, shown, without a check mark or a shortcut. Other
  // entries may come and go.
  void menuCommandsWhereThePlayerFindsThem() {
    GameHarness h;
    h.start();
    for (const auto& [path, itemName] : kMenuCommands) {
      const auto* item = dynamic_cast<const MenuItem*>(h.control(QString::fromUtf8(itemName)));
      QVERIFY2(item, itemName);
      QStringList captions;
      for (const MenuItem* up = item; up; up = up->parent()) captions.prepend(up->Caption());
      QCOMPARE(captions, path);
      QList<QAction*> actions = ScreenView::of(h.f())->menuBar()->actions();
      QAction* found = nullptr;
      for (const QString& caption : path) {
        QVERIFY2(!found || found->menu(), qPrintable(caption));
        if (found) actions = found->menu()->actions();
        const auto at = std::find_if(actions.begin(), actions.end(),
                                     [&](QAction* action) { return action->text() == caption; });
        QVERIFY2(at != actions.end(), qPrintable(path.join(QStringLiteral(" > "))));
        found = *at;
        QVERIFY(found->isEnabled() && found->isVisible());
      }
      QVERIFY(!found->menu());
      QVERIFY(!found->isCheckable());
      QVERIFY(found->shortcut().isEmpty());
    }
  }

  // The wall ring by its rule's results: 152 tiles, element 151 first and 0 last in control order, each
  // the wall picture at its size on the 240-twip grid, one in every border cell, the corners among them,
  // and none inside.
  void wallRingHoldsOneTileInEachBorderCell() {
    GameHarness h;
    h.start();
    std::set<std::pair<int, int>> cells;
    int expectedElement = kWallTiles - 1;
    for (const Control* c : h.f().controls()) {
      if (!c->name().startsWith(QStringLiteral("img壁"))) continue;
      QCOMPARE(c->name(), QStringLiteral("img壁(%1)").arg(expectedElement--));
      QCOMPARE(dynamic_cast<const Image*>(c)->Picture(), layoutPicture(QStringLiteral("wall")));
      QCOMPARE(c->Width(), float(kWallTile));
      QCOMPARE(c->Height(), float(kWallTile));
      QCOMPARE(int(c->Left()) % kWallPitch, 0);
      QCOMPARE(int(c->Top()) % kWallPitch, 0);
      const std::pair cell{int(c->Left()) / kWallPitch, int(c->Top()) / kWallPitch};
      const auto [column, row] = cell;
      QVERIFY2(column == 0 || column == kWallColumns - 1 || row == 0 || row == kWallRows - 1,
               qPrintable(where(c, "inside the ring")));
      QVERIFY2(cells.insert(cell).second, qPrintable(where(c, "on a cell another tile holds")));
    }
    QCOMPARE(expectedElement, -1);
    for (int column = 0; column < kWallColumns; ++column)
      for (int row = 0; row < kWallRows; ++row) {
        const bool border = column == 0 || column == kWallColumns - 1 || row == 0 || row == kWallRows - 1;
        if (border)
          QVERIFY2(cells.count({column, row}),
                   qPrintable(QStringLiteral("a gap at (%1, %2)").arg(column).arg(row)));
      }
  }

  // Where the ring's rule puts some of its elements: its corners and the turns of its numbering.
  void wallCellsOfTheRule_data() {
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("top left corner") << 151 << 0 << 0;
    QTest::newRow("left column, row 1") << 150 << 0 << 1;
    QTest::newRow("top row starts at column 1") << 149 << 1 << 0;
    QTest::newRow("top right corner") << 102 << 48 << 0;
    QTest::newRow("right column, row 1") << 101 << 48 << 1;
    QTest::newRow("bottom right corner") << 74 << 48 << 28;
    QTest::newRow("bottom row, column 39") << 65 << 39 << 28;
    QTest::newRow("bottom row, column 38") << 30 << 38 << 28;
    QTest::newRow("bottom row, column 37") << 64 << 37 << 28;
    QTest::newRow("bottom row, column 4") << 31 << 4 << 28;
    QTest::newRow("bottom row, column 3") << 6 << 3 << 28;
    QTest::newRow("bottom row, column 2") << 3 << 2 << 28;
    QTest::newRow("bottom row, column 1") << 1 << 1 << 28;
    QTest::newRow("bottom left corner") << 0 << 0 << 28;
    QTest::newRow("left column, row 27") << 2 << 0 << 27;
    QTest::newRow("left column, row 26") << 4 << 0 << 26;
    QTest::newRow("left column, row 25") << 5 << 0 << 25;
    QTest::newRow("left column, row 24") << 7 << 0 << 24;
    QTest::newRow("left column, row 2") << 29 << 0 << 2;
  }

  void wallCellsOfTheRule() {
    QFETCH(int, element);
    QFETCH(int, column);
    QFETCH(int, row);
    GameHarness h;
    h.start();
    Control* tile = h.control(QStringLiteral("img壁(%1)").arg(element));
    QVERIFY(tile);
    QCOMPARE(tile->Left(), float(kWallPitch * column));
    QCOMPARE(tile->Top(), float(kWallPitch * row));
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
    ProgramEnd end(forms);
    MenuScreen screen(forms, rows);
    forms.dispatch([&] { screen.Show(); });
    QVERIFY(end.ended());
    QCOMPARE(end.exitCode(), 1);
    QCOMPARE(boxes.prompts(), QList<QString>{error});
    QVERIFY(!screen.IDMa && !screen.IDMb && !screen.imgA);
  }

  // The same rows in the right order build the tree.
  void menuParentsInOrderBuild() {
    ManualClock clock;
    ScriptedMessageBoxes boxes;
    Forms forms{clock, boxes, ScreenView::make, QStringLiteral("/nonexistent"), QStringLiteral("test")};
    ProgramEnd end(forms);
    MenuScreen screen(
        forms, {{.name = "IDMa", .caption = "a", .slot = &MenuScreen::IDMa},
                {.name = "IDMb", .caption = "b", .parent = &MenuScreen::IDMa, .slot = &MenuScreen::IDMb}});
    forms.dispatch([&] { screen.Show(); });
    QVERIFY(!end.ended());
    QCOMPARE(screen.IDMb->parent(), screen.IDMa);
  }
};

QTEST_MAIN(Layout)
#include "tst_layout.moc"
