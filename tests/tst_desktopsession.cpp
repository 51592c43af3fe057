// What the program decides before Qt reaches the window system, from the command line and the
// environment alone: the plugins Qt will try, the X display it waits for and for how long, whether a
// display is named at all; and, from what Qt then says, the one line that names the cause. The paths
// through Qt itself are no_display.sh's, with the real executable.
#include <QtTest>

#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/PlatformFailure.h"
#include "tests/support/Texts.h"

namespace {

// Splits on single spaces and drops empty pieces, so "" gives an empty list and "-display :5"
// gives {"-display", ":5"}; no argument or value in a row can itself hold a space.
QStringList list(const char* text) {
  return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// "NAME=value ..."; "NAME=" is a variable set and empty.
QProcessEnvironment environment(const char* variables) {
  // Starts empty rather than from the system environment, so the machine running the tests cannot
  // change what a row sees.
  QProcessEnvironment environment;
  // The name is what comes before the first '=', the value everything after it:
  // "QT_QPA_PLATFORM=XCB:nograb;offscreen" keeps its whole value, and "DISPLAY=" inserts DISPLAY
  // with an empty value rather than leaving it out.
  for (const QString& variable : list(variables))
    environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
  return environment;
}

DesktopSession session(const char* arguments, const char* variables) {
  // "kasarindo" stands as the program name in front of the row's arguments, so the options begin
  // where they would on a real command line.
  return DesktopSession(QStringLiteral("カサリンド"), QStringLiteral("Kasarindo"),
                        QStringList{QStringLiteral("kasarindo")} + list(arguments), environment(variables));
}

// What Qt 6.4 logs on the way to its fatal error, category and text as its message handler gets them.
struct Said {
  const char* category;
  const char* text;
};
// Tables are concatenated in the rows, Wayland's first and X11's after it, to give the messages in
// the order Qt logs them when it tries one plugin and then falls back to the other.
const Said kX11Gone[] = {
    {"qt.qpa.xcb", "could not connect to display :9"},
    {"qt.qpa.plugin", "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."}};
const Said kWaylandGone[] = {
    {"", "Failed to create wl_display (No such file or directory)"},
    {"qt.qpa.plugin", "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found."}};
const Said kWaylandMissing[] = {
    {"qt.qpa.plugin", "Could not find the Qt platform plugin \"wayland\" in \"\""}};
const Said kWaylandEglMissing[] = {
    {"qt.qpa.plugin", "Could not find the Qt platform plugin \"wayland-egl\" in \"\""}};
const Said kNosuchMissing[] = {{"qt.qpa.plugin", "Could not find the Qt platform plugin \"nosuch\" in \"\""}};
const Said kX11NotLoaded[] = {
    {"qt.qpa.plugin", "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."}};
// Noted by cause() after every row's own messages, so the fatal text always comes last, as it does
// from Qt.
const Said kFatal = {"",
                     "This application failed to start because no Qt platform plugin could be initialized. "
                     "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
                     "eglfs, linuxfb, minimal, minimalegl, offscreen, vnc, wayland-egl, wayland, xcb."};

using Messages = QList<QPair<QString, QString>>;

template <std::size_t N>
Messages messages(const Said (&said)[N]) {
  Messages messages;
  for (const Said& one : said)
    messages << qMakePair(QString::fromUtf8(one.category), QString::fromUtf8(one.text));
  return messages;
}

}  // namespace

class DesktopSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void decision_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QStringList>("plugins");
    QTest::addColumn<QString>("waitedFor");
    QTest::addColumn<bool>("displayNamed");
    // Plugins are given space-separated and in the order they are expected to be tried.
    auto row = [](const char* name, const char* arguments, const char* variables, const char* plugins,
                  const char* waitedFor, bool displayNamed) {
      QTest::newRow(name) << QString::fromUtf8(arguments) << QString::fromUtf8(variables) << list(plugins)
                          << QString::fromUtf8(waitedFor) << displayNamed;
    };
    row("DISPLAY set", "", "DISPLAY=:0", "xcb", ":0", true);
    row("nothing set", "", "", "xcb", "", false);
    row("DISPLAY set and empty", "", "DISPLAY=", "xcb", "", false);
    row("-display, DISPLAY unset", "-display :5", "", "xcb", ":5", true);
    row("-display, DISPLAY set", "-display :5", "DISPLAY=:0", "xcb", ":5", true);
    row("--display", "--display :6", "DISPLAY=:0", "xcb", ":6", true);
    // When the option is repeated, the last value counts: ":5" then ":6" waits for ":6", both here
    // and with the mixed single and double dash below.
    row("-display twice: the last", "-display :5 -display :6", "DISPLAY=:0", "xcb", ":6", true);
    row("-display, then --display", "-display :5 --display :6", "", "xcb", ":6", true);
    row("-display without its value", "-display", "DISPLAY=:0", "xcb", ":0", true);
    row("-display=:5 is not Qt's", "-display=:5", "DISPLAY=:0", "xcb", ":0", true);
    row("a value of Qt's own is no option", "-qwindowtitle -display :5", "DISPLAY=:0", "xcb", ":0", true);
    // With WAYLAND_DISPLAY set, Wayland is tried before xcb and no X display is waited for, even
    // with DISPLAY present.
    row("Wayland, DISPLAY stale", "", "WAYLAND_DISPLAY=wayland-0 DISPLAY=:99", "wayland xcb", "", true);
    row("Wayland, -display", "-display :5", "WAYLAND_DISPLAY=wayland-0", "wayland xcb", "", true);
    row("Wayland only", "", "WAYLAND_DISPLAY=wayland-0", "wayland xcb", "", true);
    row("a Wayland session without WAYLAND_DISPLAY", "", "XDG_SESSION_TYPE=wayland DISPLAY=:0", "wayland xcb",
        "", true);
    row("-platform xcb in a Wayland session", "-platform xcb", "WAYLAND_DISPLAY=wayland-0 DISPLAY=:0", "xcb",
        ":0", true);
    row("--platform", "--platform xcb", "WAYLAND_DISPLAY=wayland-0 DISPLAY=:0", "xcb", ":0", true);
    row("-platform twice: the last", "-platform xcb -platform wayland", "WAYLAND_DISPLAY=w DISPLAY=:0",
        "wayland", "", true);
    row("-platform wayland, no WAYLAND_DISPLAY", "-platform wayland", "DISPLAY=:0", "wayland", "", false);
    row("QT_QPA_PLATFORM=xcb in a Wayland session", "", "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=w DISPLAY=:0",
        "xcb", ":0", true);
    row("-platform over QT_QPA_PLATFORM", "-platform wayland",
        "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=w DISPLAY=:0", "wayland", "", true);
    row("QT_QPA_PLATFORM set and empty", "", "QT_QPA_PLATFORM= DISPLAY=:0", "xcb", ":0", true);
    // The options after ':' are dropped and the name lowercased, while ';' separates plugins:
    // "XCB:nograb;offscreen" gives xcb, then offscreen.
    row("QT_QPA_PLATFORM with options, a list", "", "QT_QPA_PLATFORM=XCB:nograb;offscreen DISPLAY=:0",
        "xcb offscreen", ":0", true);
    row("QT_QPA_PLATFORM=xcb, -display", "-display :5", "QT_QPA_PLATFORM=xcb", "xcb", ":5", true);
    // Offscreen waits for nothing yet counts as a named display, so no no-display line is
    // produced.
    row("-platform offscreen needs no display", "-platform offscreen", "", "offscreen", "", true);
    row("X11, else offscreen", "-platform xcb;offscreen", "", "xcb offscreen", "", true);
    row("a plugin Qt does not have: Qt names it", "", "QT_QPA_PLATFORM=nosuch", "nosuch", "", true);
  }
  void decision() {
    QFETCH(QString, arguments);
    QFETCH(QString, variables);
    QFETCH(QStringList, plugins);
    QFETCH(QString, waitedFor);
    QFETCH(bool, displayNamed);
    const DesktopSession desktop = session(arguments.toUtf8().constData(), variables.toUtf8().constData());
    QCOMPARE(desktop.plugins(), plugins);
    QCOMPARE(desktop.x11Display(), waitedFor);
    // The wait is 2000 exactly when a display is waited for and 0 when waitedFor is empty, e.g.
    // ":0" gives 2000 and "" gives 0.
    QCOMPARE(desktop.x11Wait().count(), waitedFor.isEmpty() ? 0 : 2000);
    // A named display means noDisplay() is empty; the line is only produced when nothing names
    // one.
    QCOMPARE(desktop.noDisplay().isEmpty(), displayNamed);
  }

  void noDisplayLine() {
    // With no arguments and an empty environment nothing names a display, so the full line comes
    // back, Japanese and English halves joined by " / ".
    COMPARE_TEXT(
        session("", "").noDisplay(),
        QStringLiteral("カサリンド: 画面 (X11 か Wayland) がないと動けません / Kasarindo needs a graphical "
                       "display (X11 or Wayland)"));
  }

  void cause_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("variables");
    QTest::addColumn<Messages>("said");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("english");
    // What both halves of the line name, "|" between them.
    QTest::addColumn<QStringList>("names");
    // Names are split on '|', and each piece must appear in the Japanese half.
    auto row = [](const char* name, const char* arguments, const char* variables, const Messages& said,
                  bool refused, const char* english, const char* names) {
      QTest::newRow(name) << QString::fromUtf8(arguments) << QString::fromUtf8(variables) << said << refused
                          << QString::fromUtf8(english) << QString::fromUtf8(names).split(QLatin1Char('|'));
    };
    row("X11 display gone", "", "DISPLAY=:9", messages(kX11Gone), false,
        "Kasarindo cannot reach the display DISPLAY=:9: is its server running?", "DISPLAY=:9");
    row("-display gone", "-display :9", "DISPLAY=:0", messages(kX11Gone), false,
        "Kasarindo cannot reach the display -display :9: is its server running?", "-display :9");
    // "--display" is reported in its single-dash form, "-display :9".
    row("--display gone", "--display :9", "", messages(kX11Gone), false,
        "Kasarindo cannot reach the display -display :9: is its server running?", "-display :9");
    // When both Wayland and X11 fail, only WAYLAND_DISPLAY is named here, because DISPLAY is
    // unset; the next row names both, comma-separated.
    row("Wayland display gone", "", "WAYLAND_DISPLAY=nowhere", messages(kWaylandGone) + messages(kX11Gone),
        false, "Kasarindo cannot reach the display WAYLAND_DISPLAY=nowhere: is its server running?",
        "WAYLAND_DISPLAY=nowhere");
    row("Wayland display and DISPLAY gone", "", "WAYLAND_DISPLAY=nowhere DISPLAY=:9",
        messages(kWaylandGone) + messages(kX11Gone), false,
        "Kasarindo cannot reach the display WAYLAND_DISPLAY=nowhere, DISPLAY=:9: is its server running?",
        "WAYLAND_DISPLAY=nowhere, DISPLAY=:9");
    row("Wayland only, its plugin missing", "", "WAYLAND_DISPLAY=wayland-0",
        messages(kWaylandMissing) + messages(kX11Gone), false,
        "Kasarindo cannot find the Qt platform plugin \"wayland\": is the package qt6-wayland installed?",
        "\"wayland\"|qt6-wayland");
    row("-platform wayland-egl missing", "-platform wayland-egl", "WAYLAND_DISPLAY=wayland-0",
        messages(kWaylandEglMissing), false,
        "Kasarindo cannot find the Qt platform plugin \"wayland-egl\": is the package qt6-wayland installed?",
        "\"wayland-egl\"|qt6-wayland");
    row("a plugin Qt does not have", "-platform nosuch", "DISPLAY=:0", messages(kNosuchMissing), false,
        "Kasarindo cannot find the Qt platform plugin \"nosuch\"", "\"nosuch\"");
    row("the X11 plugin does not load", "", "DISPLAY=:0", messages(kX11NotLoaded), false,
        "Kasarindo cannot load the Qt platform plugin \"xcb\" (QT_DEBUG_PLUGINS=1 tells why)",
        "\"xcb\"|QT_DEBUG_PLUGINS=1");
    // The same messages as "X11 display gone", but with the refusal flag set, give the refusal
    // line instead of the unreachable one.
    row("X11 refused", "", "DISPLAY=:5", messages(kX11Gone), true,
        "Kasarindo was refused by the display DISPLAY=:5: authorization refused; check XAUTHORITY and xhost",
        "DISPLAY=:5|XAUTHORITY|xhost");
    // Refusal needs no messages: the flag and the -display option alone name the display.
    row("-display refused", "-display :5", "DISPLAY=:0", Messages(), true,
        "Kasarindo was refused by the display -display :5: authorization refused; check XAUTHORITY and xhost",
        "-display :5");
    // Only the fatal text is noted and nothing is refused, so the line falls back to its general
    // wording.
    row("Qt's words not known", "", "DISPLAY=:0", Messages(), false,
        "Kasarindo cannot start a Qt platform plugin", "Qt");
  }
  void cause() {
    QFETCH(QString, arguments);
    QFETCH(QString, variables);
    QFETCH(Messages, said);
    QFETCH(bool, refused);
    QFETCH(QString, english);
    QFETCH(QStringList, names);
    PlatformFailure failure;
    // The row's messages go in first, in order, then the fatal text, and the refusal flag is set
    // last, so cannotStart() sees the whole failure at once.
    for (const auto& [category, text] : said) failure.note(category, text);
    failure.note(QString(), QString::fromUtf8(kFatal.text));
    failure.x11Refused = refused;
    const QString line =
        session(arguments.toUtf8().constData(), variables.toUtf8().constData()).cannotStart(failure);
    // The halves are split at the first " / ": section 0 is the Japanese half and section 1 the
    // rest, the English half compared word for word.
    const QString japanese = line.section(QStringLiteral(" / "), 0, 0);
    COMPARE_TEXT(line.section(QStringLiteral(" / "), 1), english);
    // The Japanese wording is not compared: only its prefix and the names it must contain are
    // checked.
    QVERIFY2(japanese.startsWith(QStringLiteral("カサリンド: ")), qPrintable(line));
    for (const QString& name : names) QVERIFY2(japanese.contains(name), qPrintable(line));
  }
};

// No QApplication is created, so these checks run without any window system.
QTEST_APPLESS_MAIN(DesktopSessionTest)
#include "tst_desktopsession.moc"
