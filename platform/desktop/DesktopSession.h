#pragma once
#include <QString>
#include <QStringList>

// What Qt said when it could not start any platform plugin, read from its messages.
struct PlatformFailure {
  // The plugins Qt did not find, and those it found but could not start.
  QStringList missing;
  QStringList unloadable;
  // A plugin could not reach its display server.
  bool displayUnreachable = false;
};

// What the program settles with the desktop session before QApplication reaches the window system: the
// platform Qt will load and the display it will use, as the command line and the environment name them.
// The names are the program's own, Japanese and English, for the one line each problem gets on standard
// error.
class DesktopSession {
 public:
  // The platform is the one Qt will load (see CommandLine::platform), the X display the one -display
  // names (CommandLine::x11Display).
  DesktopSession(QString japaneseName, QString englishName, QString platform, QString x11Display);

  // False, said on standard error, when Qt will look for an X11 or a Wayland display and none is named:
  // Qt would abort with lines in English and a core dump. Qt's platforms that need no display pass, as
  // does a platform Qt does not know, which Qt refuses by its name.
  bool displayNamed() const;
  // Whether Qt will connect to an X server first, and the server's name for the X client library (empty
  // for DISPLAY's).
  bool usesX11() const;
  QString x11Display() const { return x11Display_; }
  // Where no session bus address is given and none runs at $XDG_RUNTIME_DIR/bus, Qt's D-Bus library
  // would start a bus of its own through dbus-launch, which outlives the program and, with a home folder
  // that cannot be written, holds the start up for seconds. Such a session gets an address that refuses
  // at once. A bus that runs is used as before: screen readers reach the program through it.
  static void withoutBusOfItsOwn();
  // On X11, the window's updates go to the server over the connection, not through a shared-memory
  // image: before painting over a shared image that it has sent, Qt waits for the server to be done with
  // it, which wakes the program once more for most frames of the flight. The player's own
  // QT_XCB_NO_MITSHM is left as it is.
  static void windowUpdatesOverTheConnection();
  // The one line for a platform Qt could not start: the plugin it did not find, the display it could
  // not reach, or the plugin it could not load, in that order.
  QString cannotStart(const PlatformFailure& failure) const;

 private:
  // The first plugin of the platform Qt will try, in lower case as Qt reads it; empty for Qt's own choice.
  QString firstPlugin() const;
  // The display the session names, as its variables and the command line say it.
  QString namedDisplay() const;

  QString japaneseName_;
  QString englishName_;
  QString platform_;
  QString x11Display_;
};
