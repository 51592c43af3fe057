#pragma once
#include <QCommandLineParser>
#include <optional>

// The program's command line, read with QCoreApplication's arguments before any window system is
// reached. Qt's own options (-platform, -style, ...) are let through for QApplication.
class CommandLine {
 public:
  explicit CommandLine(const QString& description);

  // --help and --version are answered on standard output, an option or argument the program does not
  // take is refused on standard error; either way the exit status comes back. Nothing comes back when
  // the program is to start. Needs a QCoreApplication whose name and version are set.
  std::optional<int> answer();
  // The player chose a widget style with -style or QT_STYLE_OVERRIDE.
  bool styleChosen() const;
  // The window system plugin Qt will load, with its options, as the player chose it: -platform, or else
  // QT_QPA_PLATFORM; empty for Qt's own choice.
  QString platform() const;
  // The X display -display names, read as Qt's X11 plugin reads it: the value after the last -display or
  // --display ("-display=:1" is not Qt's); empty when none is named, and DISPLAY is Qt's choice.
  QString x11Display() const;

 private:
  QCommandLineParser parser_;
  QString x11Display_;
};
