#pragma once
#include <QString>

class DesktopSession;

// Made just before QApplication and dropped right after it. Qt ends a program whose platform plugin it
// cannot start (a display it cannot reach, a plugin it cannot find or load) with a fatal error: lines in
// English, an abort and a core dump. While this guard lives, Qt's messages are held back; a fatal one
// ends the program with status 1, after the session's one line for what went wrong (read from what Qt
// said) and then Qt's own messages, its reasons among them. Once the platform has started, the held
// messages go out as Qt would have written them, each once and in its order, and the guard's release
// returns only when they are out. Qt may log from threads of its own meanwhile. Where Qt is to make a
// warning or a critical message fatal itself (QT_FATAL_WARNINGS, QT_FATAL_CRITICALS), those go out at
// once, after what was held, and Qt ends the program as it would any other.
//
// An X server with no client left resets itself (Xvfb, a bare xinit), and refuses connections while it
// does: a game started just after the last one ended could find its display unreachable. So, where Qt
// will use X11 first, the guard first waits as long as the session says for the server to take a
// connection of its own, and holds that connection until Qt has made its own. A server that answers and
// turns the connection away (authorization) is not waited for: its line is said at once, and Qt's own
// attempt then says the rest.
class DisplayConnectGuard {
 public:
  // The session outlives the guard.
  explicit DisplayConnectGuard(const DesktopSession& session);
  ~DisplayConnectGuard();
  DisplayConnectGuard(const DisplayConnectGuard&) = delete;
  DisplayConnectGuard& operator=(const DisplayConnectGuard&) = delete;

 private:
  struct xcb_connection_t* x11_ = nullptr;
};
