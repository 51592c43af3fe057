#pragma once
#include <QString>
#include <QStringList>

// Why Qt could not start a platform plugin, read from the messages it logged on the way, one at a time,
// and from what an X server said to the program's own connection.
struct PlatformFailure {
  // Takes in one of Qt's messages: its category ("qt.qpa.plugin", empty for the default one) and text.
  void note(const QString& category, const QString& text);

  // The plugins Qt did not find, and those it found but could not start.
  QStringList missing;
  QStringList unloadable;
  // The X11 plugin could not connect to its server, the Wayland plugin could not make its display.
  bool x11Unreachable = false;
  bool waylandUnreachable = false;
  // An X server answered and turned the connection away: no cookie, a wrong one, or xhost.
  bool x11Refused = false;
};
