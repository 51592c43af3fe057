#include "platform/desktop/DisplayConnectGuard.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/PlatformFailure.h"

namespace {

struct Held {
  QtMsgType type;
  QString category;
  QString text;
};

// A message handler is a plain function: what it needs lives here while a guard does. Qt may log from
// its other threads while the platform starts, so everything below is taken under the lock.
QtMessageHandler previous = nullptr;
const DesktopSession* session = nullptr;
bool x11Refused = false;
bool fatalWarnings = false;
bool fatalCriticals = false;
std::mutex heldLock;
std::vector<Held> held;
bool released = false;

// A held message, handed on as Qt would have handed it on; its category is the one part of its context
// that Qt's own handler writes.
void handOn(const Held& message) {
  const QByteArray category = message.category.toUtf8();
  const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
  previous(message.type, context, message.text);
}

void handOnHeld() {
  for (const Held& message : held) handOn(message);
  held.clear();
}

bool qtMakesFatal(QtMsgType type) {
  return (type == QtWarningMsg && fatalWarnings) ||
         (type == QtCriticalMsg && (fatalWarnings || fatalCriticals));
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard lock(heldLock);
  if (released || qtMakesFatal(type)) {
    // Caught on its way in as the guard went, or one Qt is about to end the program for: it goes out
    // now, after those held.
    handOnHeld();
    previous(type, context, text);
    return;
  }
  const QString category = QString::fromUtf8(context.category ? context.category : "");
  if (type != QtFatalMsg) {
    held.push_back({type, category, text});
    return;
  }
  // The line for a server that turned the program away was said before Qt tried.
  if (!x11Refused) {
    PlatformFailure failure;
    for (const Held& message : held) failure.note(message.category, message.text);
    failure.note(category, text);
    std::fprintf(stderr, "%s\n", session->cannotStart(failure).toLocal8Bit().constData());
  }
  handOnHeld();
  previous(type, context, text);
  std::fflush(stderr);
  std::_Exit(1);
}

enum class Attempt { Connected, NobodyThere, TurnedAway };

// One connection to the X server. libxcb writes a server's reason for turning a connection away straight
// to standard error; the program's own attempts keep it to themselves, since Qt's attempt writes it
// again. Only a server that is there gives a reason.
Attempt connectOnce(const QByteArray& name, xcb_connection_t** connection) {
  std::FILE* reason = std::tmpfile();
  const int standardError = reason ? ::dup(STDERR_FILENO) : -1;
  if (standardError >= 0) ::dup2(::fileno(reason), STDERR_FILENO);
  *connection = xcb_connect(name.constData(), nullptr);
  if (standardError >= 0) {
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
  }
  const bool answered = reason && ::lseek(::fileno(reason), 0, SEEK_END) > 0;
  if (reason) std::fclose(reason);
  if (!xcb_connection_has_error(*connection)) return Attempt::Connected;
  xcb_disconnect(*connection);
  *connection = nullptr;
  return answered ? Attempt::TurnedAway : Attempt::NobodyThere;
}

}  // namespace

DisplayConnectGuard::DisplayConnectGuard(const DesktopSession& desktop) {
  bool refused = false;
  if (desktop.x11Wait().count() > 0) {
    const QByteArray name = desktop.x11Display().toLocal8Bit();
    const auto deadline = std::chrono::steady_clock::now() + desktop.x11Wait();
    for (;;) {
      const Attempt attempt = connectOnce(name, &x11_);
      refused = attempt == Attempt::TurnedAway;
      if (attempt != Attempt::NobodyThere || std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  if (refused) {
    PlatformFailure failure;
    failure.x11Refused = true;
    std::fprintf(stderr, "%s\n", desktop.cannotStart(failure).toLocal8Bit().constData());
    std::fflush(stderr);
  }
  const std::lock_guard lock(heldLock);
  session = &desktop;
  x11Refused = refused;
  fatalWarnings = qEnvironmentVariableIsSet("QT_FATAL_WARNINGS");
  fatalCriticals = qEnvironmentVariableIsSet("QT_FATAL_CRITICALS");
  held.clear();
  released = false;
  previous = qInstallMessageHandler(holdBack);
}

DisplayConnectGuard::~DisplayConnectGuard() {
  if (x11_) xcb_disconnect(x11_);
  // Under the lock from the first held message to the handler given back: a message that comes
  // meanwhile waits, and goes out after those held.
  const std::lock_guard lock(heldLock);
  handOnHeld();
  released = true;
  qInstallMessageHandler(previous);
}
