#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

// Where a suite leaves what a failure wants looked at (a new rendering, two pictures that differ): a
// folder of this run of the suite in the temporary folder, made at the first file and kept after the
// run, so that runs side by side or one after another never overwrite each other's files. The failure
// that writes a file names it.
inline QString keptFile(const QString& name) {
  static const QString folder = [] {
    QTemporaryDir dir(QDir::tempPath() + QLatin1Char('/') + QCoreApplication::applicationName() +
                      QStringLiteral("-XXXXXX"));
    dir.setAutoRemove(false);
    return dir.isValid() ? dir.path() : QDir::tempPath();
  }();
  return folder + QLatin1Char('/') + name;
}
