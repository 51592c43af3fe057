// Takes the README's screenshots: the game screen, the win screen and the lose screen, each a grab of
// the whole window with its menu bar. The real program runs offscreen on a clock that moves only when
// told, the greeting is answered OK, and the sprites are put where each ending happens.
//
//   kasarindo_screenshots <folder holding data/> <output folder>
//
// Run with QT_QPA_PLATFORM=offscreen; the `screenshots` target does that and writes to docs/.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <algorithm>
#include <cstdio>

#include "headless/ManualClock.h"
#include "headless/ScriptedMessageBoxes.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/view/Fonts.h"
#include "platform/view/ScreenView.h"
#include "screens/Kasarindo.h"

namespace {

// One run of the program, from its start.
struct Run {
  explicit Run(const QString& appPath)
      : forms(clock, boxes, ScreenView::make, appPath, QStringLiteral("カサリンド")), game(forms) {
    game.start();
  }
  void click(CommandButton* button) {
    forms.dispatch([button] { button->click(); });
  }

  ManualClock clock;
  ScriptedMessageBoxes boxes;  // every box answered OK
  Forms forms;
  Kasarindo game;
};

bool save(const Screen& screen, const QString& path) {
  if (!screen.Visible()) {
    std::fprintf(stderr, "%s is not showing, nothing to grab for %s\n", qPrintable(screen.name()),
                 qPrintable(path));
    return false;
  }
  if (!ScreenView::of(screen)->grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder holding data/> <output folder>\n", argv[0]);
    return 2;
  }
  substituteLayoutFonts();
  const QString appPath = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const QDir out(QString::fromLocal8Bit(argv[2]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[2]);
    return 1;
  }
  bool ok = true;

  {  // A game under way: the cockroach walks up and to the right, the spray follows.
    Run run(appPath);
    Form1& f = run.game.form1;
    run.clock.advance(200);
    run.click(f.cmd右斜め上);
    run.clock.advance(650);
    ok = save(f, out.filePath(QStringLiteral("game.png"))) && ok;
  }

  {  // Won: the decoy found, the cockroach on the real cheese, munching.
    Run run(appPath);
    Form1& f = run.game.form1;
    f.imgチーズ2->setVisible(false);
    f.imgチーズ->setVisible(true);
    f.lblこんちくしょ->setVisible(true);
    f.imgゴキブリ->setLeft(f.imgチーズ->Left() + 300);  // a corner inside the cheese
    f.imgゴキブリ->setTop(f.imgチーズ->Top() - 300);
    run.clock.advance(100);  // the spray's tick makes the hit tests
    run.clock.advance(250);
    ok = save(run.game.frmやった, out.filePath(QStringLiteral("win.png"))) && ok;
  }

  {  // Lost: the cockroach walked into the spray.
    Run run(appPath);
    Form1& f = run.game.form1;
    f.imgゴキブリ->setLeft(f.img殺虫剤->Left() + 300);
    f.imgゴキブリ->setTop(f.img殺虫剤->Top() + 300);
    run.clock.advance(100);
    run.clock.advance(250);
    ok = save(run.game.frm死, out.filePath(QStringLiteral("lose.png"))) && ok;
  }
  return ok ? 0 : 1;
}
