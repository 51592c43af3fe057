#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>

#include "platform/desktop/PlatformFailure.h"

// What the program settles with the desktop session before QApplication reaches the window system,
// read from the command line and the environment as Qt reads them: the plugins Qt will try, the
// display it will connect to first, how long the program waits for that display, and the one line
// each problem gets on standard error. The names are the program's own, Japanese and English, for
// those lines.
class DesktopSession {
 public:
  // The arguments are the whole command line, the program's name first.
  DesktopSession(QString japaneseName, QString englishName, const QStringList& arguments,
                 const QProcessEnvironment& environment);

  // The platform plugins Qt will try in turn, in lower case and without their options: the last
  // -platform, else QT_QPA_PLATFORM, else Qt's own choice (Wayland first where the session has it, then
  // X11).
  QStringList plugins() const { return plugins_; }
  // The X display Qt will connect to, when its first plugin is X11's: the last -display or --display,
  // else DISPLAY. Empty when Qt tries another plugin first or no X display is named.
  QString x11Display() const;
  // How long the program waits for that X display to take a connection (an X server that resets
  // itself refuses them for a moment); zero when there is none to wait for.
  std::chrono::milliseconds x11Wait() const;
  // The line for a session where Qt would look for an X11 or a Wayland display and none is named (Qt
  // would abort with lines in English and a core dump); empty when a display is named, or when a
  // plugin Qt tries needs none.
  QString noDisplay() const;
  // The one line for a platform Qt could not start: an X server that turned the program away, a
  // plugin Qt did not find, a display it could not reach, a plugin it could not load, in that order.
  QString cannotStart(const PlatformFailure& failure) const;

  // Where no session bus address is given and none runs at $XDG_RUNTIME_DIR/bus, Qt's D-Bus library
  // would start a bus of its own through dbus-launch, which outlives the program and, with a home folder
  // that cannot be written, holds the start up for seconds. Such a session gets an address that refuses
  // at once. A bus that runs is used as before: screen readers reach the program through it.
  static void withoutBusOfItsOwn();
  // On X11, the window's updates go to the server over the connection, not through a shared-memory
  // image: before painting over a shared image that it has sent, Qt waits for the server to be done with
  // it, which wakes the program once more for most frames of the flight. Where the player has set
  // QT_XCB_NO_MITSHM it is left as it is; but Qt 6.4 only asks whether it is set, so any value, 0
  // included, keeps shared memory off, and there is no way to turn it back on.
  static void windowUpdatesOverTheConnection();

 private:
  // The Wayland and the X11 display as the session names them ("WAYLAND_DISPLAY=wayland-0", "-display
  // :1", "DISPLAY=:0"), empty where it names none.
  QString waylandName() const;
  QString x11Name() const;

  QString japaneseName_;
  QString englishName_;
  QProcessEnvironment environment_;
  QStringList plugins_;
  // The X display the command line names, for the X11 plugin.
  QString displayOption_;
};
