#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "screens/Kasarindo.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kasarindo"));
  // One look on every desktop: the buttons' own face colours, the boxes and the menu alike.
  QApplication::setStyle(QStringLiteral("Fusion"));
  substituteLayoutFonts();
  const QIcon icon(QStringLiteral(":/pictures/icon.png"));
  QApplication::setWindowIcon(icon);

  SteadyClock clock;
  QtMessageBoxes boxes(QStringLiteral("カサリンド"), icon);
  Forms forms(clock, boxes, QApplication::applicationDirPath(), QStringLiteral("カサリンド"));
  forms.onEnd = [](int status) { QApplication::exit(status); };
  // Closing the last window must not end the program behind the game's back: the screens decide.
  app.setQuitOnLastWindowClosed(false);

  Kasarindo game(forms);
  QTimer::singleShot(0, [&game] { game.start(); });
  return app.exec();
}
