#include "platform/desktop/DisplayConnectGuard.h"

#include <xcb/xcb.h>

#include <QRegularExpression>
#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop/DesktopSession.h"

namespace {

struct Held {
  QtMsgType type;
  QString category;
  QString text;
};

// A message handler is a plain function: what it needs lives here while a guard does. Qt may log from
// its other threads while the platform starts, so the held messages are taken under the lock.
QtMessageHandler previous = nullptr;
const DesktopSession* session = nullptr;
bool x11Unreachable = false;
std::mutex heldLock;
std::vector<Held> held;
bool released = false;

// A message as Qt's own handler writes it, a line of standard error each, without Qt's blank lines.
void write(QtMsgType type, const QString& category, const QString& text) {
  const QByteArray name = category.toUtf8();
  const QMessageLogContext context(nullptr, 0, nullptr, name.isEmpty() ? nullptr : name.constData());
  for (const QString& line : qFormatLogMessage(type, context, text).split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// What Qt's messages say went wrong. Qt names each plugin it tried in its category qt.qpa.plugin; the X11
// plugin says when it cannot connect, and the Wayland plugin when it cannot make its display.
PlatformFailure failureOf(const std::vector<Held>& messages) {
  static const QRegularExpression missing(
      QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
  static const QRegularExpression unloadable(
      QStringLiteral("^Could not load the Qt platform plugin \"([^\"]*)\""));
  PlatformFailure failure;
  failure.displayUnreachable = x11Unreachable;
  for (const Held& message : messages) {
    if (message.category == QLatin1String("qt.qpa.plugin")) {
      if (const QRegularExpressionMatch match = missing.match(message.text); match.hasMatch())
        failure.missing << match.captured(1);
      if (const QRegularExpressionMatch match = unloadable.match(message.text); match.hasMatch())
        failure.unloadable << match.captured(1);
    }
    if ((message.category == QLatin1String("qt.qpa.xcb") &&
         message.text.startsWith(QLatin1String("could not connect to display"))) ||
        message.text.startsWith(QLatin1String("Failed to create wl_display")))
      failure.displayUnreachable = true;
  }
  return failure;
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard lock(heldLock);
  const QString category = QString::fromUtf8(context.category ? context.category : "");
  if (released) {
    // Caught on its way in as the guard went: it goes out now, after those held.
    write(type, category, text);
    return;
  }
  if (type != QtFatalMsg) {
    held.push_back({type, category, text});
    return;
  }
  std::fprintf(stderr, "%s\n", session->cannotStart(failureOf(held)).toLocal8Bit().constData());
  for (const Held& message : held) write(message.type, message.category, message.text);
  write(type, category, text);
  std::fflush(stderr);
  std::_Exit(1);
}

// A connection to the X server, once it takes one within two seconds; null when it does not, and Qt's own
// attempt then says what is wrong. An empty name is DISPLAY's server.
xcb_connection_t* connectToX11(const QString& display) {
  const QByteArray name = display.toLocal8Bit();
  for (int attempt = 0; attempt < 40; ++attempt) {
    xcb_connection_t* connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
    if (!xcb_connection_has_error(connection)) return connection;
    xcb_disconnect(connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

}  // namespace

DisplayConnectGuard::DisplayConnectGuard(const DesktopSession& desktop) {
  if (desktop.usesX11()) x11_ = connectToX11(desktop.x11Display());
  {
    const std::lock_guard lock(heldLock);
    session = &desktop;
    x11Unreachable = desktop.usesX11() && !x11_;
    held.clear();
    released = false;
  }
  previous = qInstallMessageHandler(holdBack);
}

DisplayConnectGuard::~DisplayConnectGuard() {
  if (x11_) xcb_disconnect(x11_);
  const std::lock_guard lock(heldLock);
  qInstallMessageHandler(previous);
  released = true;
  for (const Held& message : held) {
    const QByteArray category = message.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     category.isEmpty() ? nullptr : category.constData());
    qt_message_output(message.type, context, message.text);
  }
  held.clear();
}
