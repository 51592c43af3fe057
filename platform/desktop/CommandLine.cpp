#include "platform/desktop/CommandLine.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// The options QGuiApplication, QApplication and the X11 and Wayland plugins read and take out of the
// command line themselves: known here so that they are not refused, and kept out of --help.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",      "name",
    "style",       "stylesheet"};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void hideQtOptions(QCommandLineParser& parser) {
  for (const char* name : kQtOptionsWithValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

int refuse(const QString& problem) {
  const QByteArray name = QCoreApplication::applicationName().toLocal8Bit();
  std::fprintf(stderr, "%s: %s\n%s --help で使い方を表示します / Try '%s --help'.\n", name.constData(),
               problem.toLocal8Bit().constData(), name.constData(), name.constData());
  return 2;
}

}  // namespace

CommandLine::CommandLine(const QString& description) {
  parser_.setApplicationDescription(description);
  // Qt's options take one dash ("-platform xcb"); so do --help and --version as -help and -version.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser_.addHelpOption();
  parser_.addVersionOption();
  hideQtOptions(parser_);
}

std::optional<int> CommandLine::answer() {
  const QStringList arguments = QCoreApplication::arguments();
  if (!parser_.parse(arguments)) return refuse(parser_.errorText());
  for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
    if (arguments[i] == QLatin1String("-display") || arguments[i] == QLatin1String("--display"))
      x11Display_ = arguments[++i];
  if (parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all"))) {
    std::fputs(parser_.helpText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (parser_.isSet(QStringLiteral("version"))) {
    std::printf("%s %s\n", QCoreApplication::applicationName().toLocal8Bit().constData(),
                QCoreApplication::applicationVersion().toLocal8Bit().constData());
    return 0;
  }
  if (!parser_.positionalArguments().isEmpty())
    return refuse(QStringLiteral("Unexpected argument '%1'.").arg(parser_.positionalArguments().first()));
  return std::nullopt;
}

QString CommandLine::platform() const {
  // Qt reads both, and the command line wins.
  const QString option = QStringLiteral("platform");
  return parser_.isSet(option) ? parser_.value(option) : qEnvironmentVariable("QT_QPA_PLATFORM");
}

QString CommandLine::x11Display() const {
  return x11Display_;
}

bool CommandLine::styleChosen() const {
  return parser_.isSet(QStringLiteral("style")) || !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE");
}
