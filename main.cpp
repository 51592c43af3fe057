#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include "game/WindowIcon.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "platform/ScreenView.h"
#include "screens/Kasarindo.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kasarindo"));
  // One look on every desktop: the buttons' own face colours, the boxes and the menu alike.
  QApplication::setStyle(QStringLiteral("Fusion"));
  substituteLayoutFonts();
  // Qt's own words in Japanese, like the game's; the message boxes name their buttons themselves too.
  QTranslator qtWords;
  if (qtWords.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtWords);
  const QIcon& icon = sharedIcon(kWindowIcon);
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
