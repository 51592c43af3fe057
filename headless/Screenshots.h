#pragma once
#include <QImage>
#include <QPixmap>
#include <QString>
#include <vector>

#include "game/SprayIntervals.h"
#include "headless/ManualClock.h"
#include "headless/ScriptedMessageBoxes.h"
#include "platform/forms/Forms.h"
#include "platform/view/ScreenView.h"
#include "screens/Kasarindo.h"

// The README's screenshots, docs/game.png, docs/win.png and docs/lose.png: the game screen, the win
// screen and the lose screen, each a grab of the whole window with its menu bar. The real program runs
// offscreen on a clock that moves only when told, the greeting is answered OK, and the sprites are put
// where each ending happens. The screenshot tool writes them; tst_docs compares them with docs/.
namespace screenshots {

struct Shot {
  QString file;     // "lose.png"
  QImage picture;   // null when the screen was not showing
  QString problem;  // why there is no picture
};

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

inline Shot grab(const Screen& screen, const QString& file) {
  if (!screen.Visible())
    return {file, {}, QStringLiteral("%1 is not showing, nothing to grab for %2").arg(screen.name(), file)};
  return {file, ScreenView::of(screen)->grab().toImage(), {}};
}

// The three pictures, taken with the frame pictures of <appPath>/data.
inline std::vector<Shot> take(const QString& appPath) {
  std::vector<Shot> shots;
  {  // A game under way: the cockroach walks up and to the right, the spray follows.
    Run run(appPath);
    Form1& f = run.game.form1;
    run.clock.advance(200);
    run.click(f.cmd右斜め上);
    run.clock.advance(650);
    shots.push_back(grab(f, QStringLiteral("game.png")));
  }
  {  // Won: the decoy found, the cockroach on the real cheese, munching.
    Run run(appPath);
    Form1& f = run.game.form1;
    f.imgチーズ2->setVisible(false);
    f.imgチーズ->setVisible(true);
    f.lblこんちくしょ->setVisible(true);
    f.imgゴキブリ->setLeft(f.imgチーズ->Left() + 300);  // a corner inside the cheese
    f.imgゴキブリ->setTop(f.imgチーズ->Top() - 300);
    run.clock.advance(kSprayInterval);  // the spray's tick makes the hit tests
    run.clock.advance(250);
    shots.push_back(grab(run.game.frmやった, QStringLiteral("win.png")));
  }
  {  // Lost: the cockroach walked into the spray.
    Run run(appPath);
    Form1& f = run.game.form1;
    f.imgゴキブリ->setLeft(f.img殺虫剤->Left() + 300);
    f.imgゴキブリ->setTop(f.img殺虫剤->Top() + 300);
    run.clock.advance(kSprayInterval);
    run.clock.advance(250);
    shots.push_back(grab(run.game.frm死, QStringLiteral("lose.png")));
  }
  return shots;
}

}  // namespace screenshots
