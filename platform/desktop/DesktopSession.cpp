#include "platform/desktop/DesktopSession.h"

#include <sys/stat.h>

#include <algorithm>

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

bool isX11(const QString& plugin) {
  return plugin == QLatin1String("xcb");
}

bool isWayland(const QString& plugin) {
  return plugin.startsWith(QLatin1String("wayland"));
}

// Qt's own choice where neither -platform nor QT_QPA_PLATFORM names one: X11 where DISPLAY is set, Wayland
// before it where the session is a Wayland one, and X11 last as the fallback.
QString qtsOwnChoice(const QProcessEnvironment& environment) {
  QStringList order;
  if (environment.contains(QStringLiteral("DISPLAY"))) order << QStringLiteral("xcb");
  if (environment.contains(QStringLiteral("WAYLAND_DISPLAY")) ||
      environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland"))
    order.prepend(QStringLiteral("wayland"));
  if (!environment.contains(QStringLiteral("DISPLAY"))) order << QStringLiteral("xcb");
  return order.join(QLatin1Char(';'));
}

// "--name" is read as "-name", by QGuiApplication and by the X11 plugin alike.
QString singleDash(const QString& argument) {
  return argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
}

}  // namespace

DesktopSession::DesktopSession(QString japaneseName, QString englishName, const QStringList& arguments,
                               const QProcessEnvironment& environment)
    : japaneseName_(std::move(japaneseName)),
      englishName_(std::move(englishName)),
      environment_(environment) {
  QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
  if (platform.isEmpty()) platform = qtsOwnChoice(environment);
  // QGuiApplication takes its own options and their values out of the command line first; the X11
  // plugin reads what is left. A value is never read as an option, and the last of an option wins.
  const QStringList withValue = {QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"),
                                 QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowtitle"),
                                 QStringLiteral("-qwindowicon")};
  const QStringList x11Aliases = {QStringLiteral("-geometry"), QStringLiteral("-title"),
                                  QStringLiteral("-icon")};
  QStringList left;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString option = singleDash(arguments[i]);
    if (!option.startsWith(QLatin1Char('-'))) {
      left << arguments[i];
    } else if (option == QLatin1String("-platform")) {
      if (++i < arguments.size()) platform = arguments[i];
    } else if (withValue.contains(option) ||
               (platform.startsWith(QLatin1String("xcb")) && x11Aliases.contains(option))) {
      ++i;
    } else {
      left << arguments[i];
    }
  }
  for (qsizetype i = 0; i < left.size(); ++i) {
    const QString option = singleDash(left[i]);
    if (option == QLatin1String("-display") && i + 1 < left.size())
      displayOption_ = left[++i];
    else if ((option == QLatin1String("-name") || option == QLatin1String("-visual")) && i + 1 < left.size())
      ++i;
  }
  // Qt tries the plugins of a list such as "wayland;xcb" in turn; each may carry options after a colon.
  for (const QString& entry : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString plugin = entry.section(QLatin1Char(':'), 0, 0).toLower();
    if (!plugin.isEmpty()) plugins_ << plugin;
  }
}

QString DesktopSession::x11Display() const {
  if (plugins_.isEmpty() || !isX11(plugins_.first())) return QString();
  return displayOption_.isEmpty() ? environment_.value(QStringLiteral("DISPLAY")) : displayOption_;
}

std::chrono::milliseconds DesktopSession::x11Wait() const {
  return x11Display().isEmpty() ? std::chrono::milliseconds(0) : std::chrono::milliseconds(2000);
}

QString DesktopSession::waylandName() const {
  const QString name = environment_.value(QStringLiteral("WAYLAND_DISPLAY"));
  if (!name.isEmpty()) return QStringLiteral("WAYLAND_DISPLAY=") + name;
  // Without WAYLAND_DISPLAY, the Wayland client library connects to wayland-0.
  if (environment_.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland"))
    return QStringLiteral("wayland-0");
  return QString();
}

QString DesktopSession::x11Name() const {
  if (!displayOption_.isEmpty()) return QStringLiteral("-display ") + displayOption_;
  const QString name = environment_.value(QStringLiteral("DISPLAY"));
  return name.isEmpty() ? QString() : QStringLiteral("DISPLAY=") + name;
}

QString DesktopSession::noDisplay() const {
  for (const QString& plugin : plugins_) {
    if (isX11(plugin) && !x11Name().isEmpty()) return QString();
    if (isWayland(plugin) && !waylandName().isEmpty()) return QString();
    if (!isX11(plugin) && !isWayland(plugin)) return QString();
  }
  return QStringLiteral(
             "%1: 画面 (X11 か Wayland) がないと動けません / %2 needs a graphical display (X11 or Wayland)")
      .arg(japaneseName_, englishName_);
}

QString DesktopSession::cannotStart(const PlatformFailure& failure) const {
  if (failure.x11Refused)
    return QStringLiteral(
               "%1: 画面 (%2) に接続を断られました。認証を確かめてください (XAUTHORITY, xhost) / %3 was "
               "refused by the display %2: authorization refused; check XAUTHORITY and xhost")
        .arg(japaneseName_, x11Name(), englishName_);
  if (!failure.missing.isEmpty()) {
    const QString names = quoted(failure.missing);
    // The Wayland plugin is a package of its own; the others come with Qt's base.
    const bool wayland = std::any_of(failure.missing.begin(), failure.missing.end(), isWayland);
    return QStringLiteral(
               "%1: Qt のプラットフォームプラグイン %2 が見つかりません%3 / %4 cannot find the Qt "
               "platform plugin %2%5")
        .arg(japaneseName_, names,
             wayland ? QStringLiteral(" (パッケージ qt6-wayland は入っていますか)") : QString(), englishName_,
             wayland ? QStringLiteral(": is the package qt6-wayland installed?") : QString());
  }
  QStringList unreachable;
  if (failure.waylandUnreachable && !waylandName().isEmpty()) unreachable << waylandName();
  if (failure.x11Unreachable && !x11Name().isEmpty()) unreachable << x11Name();
  if (!unreachable.isEmpty())
    return QStringLiteral(
               "%1: 画面 (%2) につなげません / %3 cannot reach the display %2: is its server running?")
        .arg(japaneseName_, unreachable.join(QStringLiteral(", ")), englishName_);
  if (!failure.unloadable.isEmpty())
    return QStringLiteral(
               "%1: Qt のプラットフォームプラグイン %2 を読み込めません (理由は QT_DEBUG_PLUGINS=1 で表示) / "
               "%3 cannot load the Qt platform plugin %2 (QT_DEBUG_PLUGINS=1 tells why)")
        .arg(japaneseName_, quoted(failure.unloadable), englishName_);
  return QStringLiteral(
             "%1: Qt のプラットフォームプラグインを始められません / %2 cannot start a Qt platform plugin")
      .arg(japaneseName_, englishName_);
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
