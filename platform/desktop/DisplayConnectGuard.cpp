#include "platform/desktop/DisplayConnectGuard.h"

#include <xcb/xcb.h>

#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

struct Held {
  QtMsgType type;
  QString category;
  QString text;
};

// A message handler is a plain function: what it needs lives here while a guard does.
QtMessageHandler previous = nullptr;
QByteArray unreachableLine;
std::vector<Held> held;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(unreachableLine.constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  held.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

// Whether Qt will connect to the X server that DISPLAY names: its xcb platform, asked for or chosen by
// Qt where no Wayland display is named.
bool qtWillUseX11(const QString& platform) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  if (!platform.isEmpty()) return platform.startsWith(QLatin1String("xcb"));
  return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A connection to the X server, once it takes one within two seconds; null when it does not, and Qt's own
// attempt then says what is wrong.
xcb_connection_t* connectToX11() {
  for (int attempt = 0; attempt < 40; ++attempt) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) return connection;
    xcb_disconnect(connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

}  // namespace

DisplayConnectGuard::DisplayConnectGuard(QString unreachable, const QString& platform) {
  unreachableLine = (unreachable + QLatin1Char('\n')).toLocal8Bit();
  previous = qInstallMessageHandler(holdBack);
  if (qtWillUseX11(platform)) x11_ = connectToX11();
}

DisplayConnectGuard::~DisplayConnectGuard() {
  if (x11_) xcb_disconnect(x11_);
  qInstallMessageHandler(previous);
  const std::vector<Held> messages = std::move(held);
  held.clear();
  for (const Held& message : messages) {
    const QByteArray category = message.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     category.isEmpty() ? nullptr : category.constData());
    qt_message_output(message.type, context, message.text);
  }
}
