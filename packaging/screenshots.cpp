// Takes the README's screenshots (headless/Screenshots.h says how) and writes them to a folder.
//
//   kasarindo_screenshots <folder holding data/> <output folder>
//
// Run with QT_QPA_PLATFORM=offscreen; the `screenshots` target does that and writes to docs/.
#include "headless/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "platform/view/Fonts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder holding data/> <output folder>\n", argv[0]);
    return 2;
  }
  substituteLayoutFonts();
  const QString appPath = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const QDir out(QString::fromLocal8Bit(argv[2]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[2]);
    return 1;
  }
  bool ok = true;
  for (const screenshots::Shot& shot : screenshots::take(appPath)) {
    const QString path = out.filePath(shot.file);
    if (shot.picture.isNull()) {
      std::fprintf(stderr, "%s\n", qPrintable(shot.problem));
      ok = false;
    } else if (!shot.picture.save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ok = false;
    } else {
      std::printf("%s\n", qPrintable(path));
    }
  }
  return ok ? 0 : 1;
}
