#pragma once
#include <QString>

// Made just before QApplication and dropped right after it. Qt ends a program whose display it cannot
// reach with a fatal error: lines in English, an abort and a core dump. While this guard lives, Qt's
// messages are held back; a fatal one ends the program with the guard's one line on standard error and
// status 1. Once the display is reached, the held messages go out as Qt would have written them.
//
// An X server with no client left resets itself (Xvfb, a bare xinit), and refuses connections while it
// does: a game started just after the last one ended could find its display unreachable. So, where Qt
// will use X11, the guard first waits up to two seconds for the server to take a connection of its own, and
// holds that connection until Qt has made its own.
class DisplayConnectGuard {
 public:
  // The platform is the one Qt will load (see CommandLine::platform).
  DisplayConnectGuard(QString unreachable, const QString& platform);
  ~DisplayConnectGuard();
  DisplayConnectGuard(const DisplayConnectGuard&) = delete;
  DisplayConnectGuard& operator=(const DisplayConnectGuard&) = delete;

 private:
  struct xcb_connection_t* x11_ = nullptr;
};
