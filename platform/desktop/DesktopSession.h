#pragma once
#include <QString>

// What the program settles with the desktop session before QApplication reaches the window system. The
// names are the program's own, Japanese and English, for the one line each problem gets on standard error.
class DesktopSession {
 public:
  DesktopSession(QString japaneseName, QString englishName);

  // False, said on standard error, when neither an X11 nor a Wayland display is named: Qt would abort
  // with lines in English and a core dump. Qt's platforms that need no display pass, chosen by
  // QT_QPA_PLATFORM or by -platform: the platform Qt will load is given.
  bool displayNamed(const QString& platform) const;
  // Where no session bus address is given and none runs at $XDG_RUNTIME_DIR/bus, Qt's D-Bus library
  // would start a bus of its own through dbus-launch, which outlives the program and, with a home folder
  // that cannot be written, holds the start up for seconds. Such a session gets an address that refuses
  // at once. A bus that runs is used as before: screen readers reach the program through it.
  static void withoutBusOfItsOwn();
  // The one line for a display that is named but cannot be reached.
  QString unreachableDisplay() const;

 private:
  QString japaneseName_;
  QString englishName_;
};
