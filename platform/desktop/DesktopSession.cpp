#include "platform/desktop/DesktopSession.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

bool isSocket(const QByteArray& path) {
  struct stat status {};
  return ::stat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

QString quoted(const QStringList& names) {
  QStringList quoted;
  for (const QString& name : names) quoted << QLatin1Char('"') + name + QLatin1Char('"');
  return quoted.join(QStringLiteral(", "));
}

}  // namespace

DesktopSession::DesktopSession(QString japaneseName, QString englishName, QString platform,
                               QString x11Display)
    : japaneseName_(std::move(japaneseName)),
      englishName_(std::move(englishName)),
      platform_(std::move(platform)),
      x11Display_(std::move(x11Display)) {}

QString DesktopSession::firstPlugin() const {
  // Qt tries the plugins of a list such as "wayland;xcb" in turn; each may carry options after a colon.
  return platform_.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).toLower();
}

QString DesktopSession::namedDisplay() const {
  const QString plugin = firstPlugin();
  QStringList names;
  if (plugin != QLatin1String("xcb") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    names << QStringLiteral("WAYLAND_DISPLAY=") + qEnvironmentVariable("WAYLAND_DISPLAY");
  if (!plugin.startsWith(QLatin1String("wayland"))) {
    if (!x11Display_.isEmpty())
      names << QStringLiteral("-display ") + x11Display_;
    else if (!qEnvironmentVariableIsEmpty("DISPLAY"))
      names << QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY");
  }
  return names.join(QStringLiteral(", "));
}

bool DesktopSession::displayNamed() const {
  const QString plugin = firstPlugin();
  const bool needsDisplay =
      plugin.isEmpty() || plugin == QLatin1String("xcb") || plugin.startsWith(QLatin1String("wayland"));
  if (!needsDisplay || !namedDisplay().isEmpty()) return true;
  const QString line = QStringLiteral(
                           "%1: 画面 (X11 か Wayland) がないと動けません / "
                           "%2 needs a graphical display (X11 or Wayland)\n")
                           .arg(japaneseName_, englishName_);
  std::fputs(line.toLocal8Bit().constData(), stderr);
  return false;
}

bool DesktopSession::usesX11() const {
  if (x11Display_.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  const QString plugin = firstPlugin();
  // Qt's own choice is Wayland where a Wayland display is named.
  return plugin == QLatin1String("xcb") ||
         (plugin.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

void DesktopSession::withoutBusOfItsOwn() {
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return;
  // libdbus finds this socket by itself, before it thinks of starting a bus.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && isSocket(runtime + "/bus")) return;
  // Not a socket: connecting fails at once, and libdbus starts nothing when given an address.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}

void DesktopSession::windowUpdatesOverTheConnection() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

QString DesktopSession::cannotStart(const PlatformFailure& failure) const {
  if (!failure.missing.isEmpty()) {
    const QString names = quoted(failure.missing);
    // The Wayland plugin is a package of its own; the others come with Qt's base.
    const bool wayland = !failure.missing.filter(QStringLiteral("wayland")).isEmpty();
    return QStringLiteral(
               "%1: Qt のプラットフォームプラグイン %2 が見つかりません%3 / %4 cannot find the Qt "
               "platform plugin %2%5")
        .arg(japaneseName_, names,
             wayland ? QStringLiteral(" (パッケージ qt6-wayland は入っていますか)") : QString(), englishName_,
             wayland ? QStringLiteral(": is the package qt6-wayland installed?") : QString());
  }
  if (failure.displayUnreachable)
    return QStringLiteral(
               "%1: 画面 (%2) につなげません / %3 cannot reach the display %2: is its server running?")
        .arg(japaneseName_, namedDisplay(), englishName_);
  if (!failure.unloadable.isEmpty())
    return QStringLiteral(
               "%1: Qt のプラットフォームプラグイン %2 を読み込めません (理由は QT_DEBUG_PLUGINS=1 で表示) / "
               "%3 cannot load the Qt platform plugin %2 (QT_DEBUG_PLUGINS=1 tells why)")
        .arg(japaneseName_, quoted(failure.unloadable), englishName_);
  return QStringLiteral(
             "%1: Qt のプラットフォームプラグインを始められません / %2 cannot start a Qt platform plugin")
      .arg(japaneseName_, englishName_);
}
