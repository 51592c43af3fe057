/*
 * Reads the program's options with Qt's parser while accepting Qt's own platform and X11 options,
 * so they pass on to QApplication. answer() parses once and settles help, version and errors
 * itself. --help prints this parser's text, whose Qt options are hidden, and --help-all builds a
 * second parser with them shown. A refusal names the problem on standard error and yields status
 * 2.
 */
#include "platform/desktop/CommandLine.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// The options QGuiApplication, QApplication and the X11 plugin read and take out of the command line
// themselves: known here so that they are not refused, and listed by --help-all only. A null value name
// is an option without a value.
struct QtOption {
  const char* name;
  const char* valueName;
  const char* description;
};
// Each entry becomes an option of the parser; an option left out here would make parse() refuse it
// as unknown.
constexpr QtOption kQtOptions[] = {
    {"platform", "name[:options]", "Qt's window system plugin: xcb, wayland, offscreen, minimal, ..."},
    {"platformpluginpath", "folder", "Another folder to look for platform plugins in."},
    {"platformtheme", "theme", "The platform theme."},
    {"plugin", "plugin", "A further plugin to load; may be given more than once."},
    {"qwindowgeometry", "geometry", "The first window's geometry, as X11 writes it: 100x100+50+50."},
    {"qwindowicon", "icon", "The windows' icon."},
    {"qwindowtitle", "title", "The first window's title."},
    {"reverse", nullptr, "Lays the windows out from right to left."},
    {"session", "session", "Restores a session."},
    {"style", "style", "The widget style (the game's own is Fusion)."},
    {"stylesheet", "file", "A Qt style sheet."},
    {"widgetcount", nullptr, "Says at the end how many widgets were left."},
    {"qmljsdebugger", "options", "Qt's QML debugger."},
    {"display", "display", "X11: the X server, in place of DISPLAY's."},
    {"name", "name", "X11: the instance name the windows' class carries."},
    {"visual", "id", "X11: the visual to use."},
    {"geometry", "geometry", "X11: the same as -qwindowgeometry."},
    {"title", "title", "X11: the same as -qwindowtitle."},
    {"icon", "icon", "X11: the same as -qwindowicon."},
    {"nograb", nullptr, "X11: never grabs the mouse."},
    {"dograb", nullptr, "X11: grabs the mouse even under a debugger."},
};

// The program's own options, and Qt's, which --help leaves out.
void addOptions(QCommandLineParser& parser, const QString& description, bool hideQtOptions) {
  parser.setApplicationDescription(description);
  // Qt's options take one dash ("-platform xcb"); so do --help and --version as -help and -version.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  parser.addVersionOption();
  for (const QtOption& qt : kQtOptions) {
    QCommandLineOption option(QString::fromLatin1(qt.name), QString::fromLatin1(qt.description));
    if (qt.valueName) option.setValueName(QString::fromLatin1(qt.valueName));
    // This hides the option from the help text only: it is still parsed and accepted.
    if (hideQtOptions) option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

int refuse(const QString& problem) {
  const QByteArray name = QCoreApplication::applicationName().toLocal8Bit();
  std::fprintf(stderr, "%s: %s\n%s --help で使い方を表示します / Try '%s --help'.\n", name.constData(),
               problem.toLocal8Bit().constData(), name.constData(), name.constData());
  // Status 2 tells a usage error apart from the 0 of an answered request.
  return 2;
}

}  // namespace

CommandLine::CommandLine(const QString& description) : description_(description) {
  addOptions(parser_, description_, true);
}

std::optional<int> CommandLine::answer() {
  // parse(), unlike process(), returns false on an unknown option or a missing value without
  // exiting, so the refusal keeps the program's own wording.
  if (!parser_.parse(QCoreApplication::arguments())) return refuse(parser_.errorText());
  // addHelpOption() also registered --help-all, checked before --help; the second parser is built
  // alike but with Qt's options shown.
  if (parser_.isSet(QStringLiteral("help-all"))) {
    QCommandLineParser all;
    addOptions(all, description_, false);
    std::fputs(all.helpText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (parser_.isSet(QStringLiteral("help"))) {
    std::fputs(parser_.helpText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (parser_.isSet(QStringLiteral("version"))) {
    std::printf("%s %s\n", QCoreApplication::applicationName().toLocal8Bit().constData(),
                QCoreApplication::applicationVersion().toLocal8Bit().constData());
    return 0;
  }
  // Any word that is not an option is refused, and only the first is named: "game a b" gives
  // "Unexpected argument 'a'."
  if (!parser_.positionalArguments().isEmpty())
    return refuse(QStringLiteral("Unexpected argument '%1'.").arg(parser_.positionalArguments().first()));
  // With nothing to answer, the caller goes on to start.
  return std::nullopt;
}

bool CommandLine::styleChosen() const {
  // An empty QT_STYLE_OVERRIDE counts as no choice; -style counts whatever value it was given.
  return parser_.isSet(QStringLiteral("style")) || !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE");
}
