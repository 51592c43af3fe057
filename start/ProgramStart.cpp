#include "start/ProgramStart.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <optional>

#include "game/WindowIcon.h"
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/DisplayConnectGuard.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/time/Clock.h"
#include "platform/time/SteadyClock.h"
#include "platform/view/Fonts.h"
#include "platform/view/QtMessageBoxes.h"
#include "platform/view/ScreenView.h"
#include "screens/Kasarindo.h"

int runProgram(int argc, char* argv[], const ProgramProbe& probe) {
  QCoreApplication::setApplicationName(QStringLiteral("kasarindo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KASARINDO_VERSION));
  CommandLine commandLine(QStringLiteral(
      "カサリンド: ゴキブリを操って殺虫剤から逃げ、チーズを目指すゲーム\n"
      "Kasarindo: steer a cockroach away from the insecticide spray and make for the cheese."));
  QStringList arguments;
  {
    // The command line is answered before any window system is reached: --help and --version need none.
    QCoreApplication reader(argc, argv);
    if (const std::optional<int> status = commandLine.answer()) return *status;
    arguments = QCoreApplication::arguments();
  }
  const DesktopSession session(QStringLiteral("カサリンド"), QStringLiteral("Kasarindo"), arguments,
                               QProcessEnvironment::systemEnvironment());
  if (const QString line = session.noDisplay(); !line.isEmpty()) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return 1;
  }
  DesktopSession::withoutBusOfItsOwn();
  DesktopSession::windowUpdatesOverTheConnection();
  // Docks and task switchers find the desktop entry by this name: the Wayland app_id. The X11 class
  // stays the application name, as the entry's StartupWMClass says.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.kasarindo.Kasarindo"));
  std::optional<DisplayConnectGuard> guard(std::in_place, session);
  QApplication app(argc, argv);
  guard.reset();
  // One look on every desktop: the buttons' own face colours, the boxes and the menu alike; unless the
  // player asks for another.
  if (!commandLine.styleChosen()) QApplication::setStyle(QStringLiteral("Fusion"));
  substituteLayoutFonts();
  reportMissingFonts();
  // Qt's own words in Japanese, like the game's; the message boxes name their buttons themselves too.
  QTranslator qtWords;
  if (qtWords.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtWords);
  const QIcon& icon = sharedIcon(kWindowIcon);
  QApplication::setWindowIcon(icon);

  SteadyClock clock;
  QtMessageBoxes boxes(QStringLiteral("カサリンド"), icon);
  Forms forms(clock, boxes, ScreenView::make,
              probe.folder.isEmpty() ? QApplication::applicationDirPath() : probe.folder,
              QStringLiteral("カサリンド"));
  forms.onEnd = [](int status) { QApplication::exit(status); };
  // Closing the last window must not end the program behind the game's back: the screens decide.
  app.setQuitOnLastWindowClosed(false);
  if (probe.onForms) probe.onForms(forms);

  Kasarindo game(forms);
  QTimer::singleShot(0, [&game] { game.start(); });
  return app.exec();
}
