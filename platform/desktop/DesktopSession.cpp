#include "platform/desktop/DesktopSession.h"

#include <sys/stat.h>

#include <QStringList>
#include <cstdio>

namespace {

// The display the session names, as its variables say it.
QString namedDisplay() {
  QStringList names;
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (!qEnvironmentVariableIsEmpty(variable))
      names << QStringLiteral("%1=%2").arg(QLatin1String(variable), qEnvironmentVariable(variable));
  return names.join(QStringLiteral(", "));
}

bool isSocket(const QByteArray& path) {
  struct stat status {};
  return ::stat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

DesktopSession::DesktopSession(QString japaneseName, QString englishName)
    : japaneseName_(std::move(japaneseName)), englishName_(std::move(englishName)) {}

bool DesktopSession::displayNamed(const QString& platform) const {
  for (const char* headless : {"offscreen", "minimal", "vnc", "linuxfb", "eglfs"})
    if (platform.startsWith(QLatin1String(headless))) return true;
  if (!namedDisplay().isEmpty()) return true;
  const QString line = QStringLiteral(
                           "%1: 画面 (X11 か Wayland) がないと動けません / "
                           "%2 needs a graphical display (X11 or Wayland)\n")
                           .arg(japaneseName_, englishName_);
  std::fputs(line.toLocal8Bit().constData(), stderr);
  return false;
}

void DesktopSession::withoutBusOfItsOwn() {
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return;
  // libdbus finds this socket by itself, before it thinks of starting a bus.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && isSocket(runtime + "/bus")) return;
  // Not a socket: connecting fails at once, and libdbus starts nothing when given an address.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}

QString DesktopSession::unreachableDisplay() const {
  return QStringLiteral(
             "%1: 画面 (%2) につなげません / %3 cannot reach the display %2: is its server running, "
             "and for Wayland, is the package qt6-wayland installed?")
      .arg(japaneseName_, namedDisplay(), englishName_);
}
