#pragma once
#include <QCommandLineParser>
#include <optional>

// The program's command line, read with QCoreApplication's arguments before any window system is
// reached. Qt's own options (-platform, -style, ...) are let through for QApplication, and listed by
// --help-all.
class CommandLine {
 public:
  explicit CommandLine(const QString& description);

  // --help, --help-all and --version are answered on standard output, an option or argument the
  // program does not take is refused on standard error; either way the exit status comes back. Nothing
  // comes back when the program is to start. Needs a QCoreApplication whose name and version are set.
  std::optional<int> answer();
  // The player chose a widget style with -style or QT_STYLE_OVERRIDE.
  bool styleChosen() const;

 private:
  QString description_;
  QCommandLineParser parser_;
};
