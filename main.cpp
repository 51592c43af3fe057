#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "game/WindowIcon.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "platform/QtMessageBoxes.h"
#include "platform/ScreenView.h"
#include "platform/SteadyClock.h"
#include "screens/Kasarindo.h"

namespace {

// Without a display Qt aborts with a core dump and lines in English. The platforms named here need none.
bool displayAvailable() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  for (const char* headless : {"offscreen", "minimal", "vnc", "linuxfb", "eglfs"})
    if (platform.startsWith(headless)) return true;
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!displayAvailable()) {
    std::fputs(
        "カサリンド: 画面 (X11 か Wayland) がないと動けません / "
        "Kasarindo needs a graphical display (X11 or Wayland)\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kasarindo"));
  // One look on every desktop: the buttons' own face colours, the boxes and the menu alike.
  QApplication::setStyle(QStringLiteral("Fusion"));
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
  Forms forms(clock, boxes, QApplication::applicationDirPath(), QStringLiteral("カサリンド"));
  forms.onEnd = [](int status) { QApplication::exit(status); };
  // Closing the last window must not end the program behind the game's back: the screens decide.
  app.setQuitOnLastWindowClosed(false);

  Kasarindo game(forms);
  QTimer::singleShot(0, [&game] { game.start(); });
  return app.exec();
}
