/*
 * While a guard lives, Qt's messages are held back instead of printed. A fatal message prints the
 * guard's own line instead and ends the process at once with status 1. The destructor puts the
 * previous handler back and replays the held messages in order, with their categories.
 */
#include "platform/DisplayConnectGuard.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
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
    // _Exit ends the process without returning to Qt and without running exit handlers.
    std::_Exit(1);
  }
  held.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

}  // namespace

DisplayConnectGuard::DisplayConnectGuard(QString unreachable) {
  unreachableLine = (unreachable + QLatin1Char('\n')).toLocal8Bit();
  previous = qInstallMessageHandler(holdBack);
}

DisplayConnectGuard::~DisplayConnectGuard() {
  qInstallMessageHandler(previous);
  // Moving the list out before replaying leaves held empty for the next guard.
  const std::vector<Held> messages = std::move(held);
  held.clear();
  for (const Held& message : messages) {
    const QByteArray category = message.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     category.isEmpty() ? nullptr : category.constData());
    qt_message_output(message.type, context, message.text);
  }
}
