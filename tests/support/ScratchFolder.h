#pragma once
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary folder that every user can enter, for a test that does part of its work as another user
// (nobody, where the suite runs as root). TMPDIR may name a private folder, or one inside a private
// folder, which nobody cannot reach whatever the modes below it; then the folder is made in the first
// of /tmp and /var/tmp that everyone can reach instead. Removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder() : dir_(reachableBase() + QStringLiteral("/kasarindo-scratch-XXXXXX")) {
    if (dir_.isValid()) QFile::setPermissions(dir_.path(), kEveryoneEnters);
  }

  bool isValid() const { return dir_.isValid(); }
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }

  // Whether every folder on the way to `path`, and `path` itself, lets everyone through.
  static bool everyoneReaches(const QString& path) {
    for (QString folder = QFileInfo(path).absoluteFilePath();; folder = QFileInfo(folder).absolutePath()) {
      struct stat st {};
      if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
      if (QDir(folder).isRoot()) return true;
    }
  }

 private:
  static constexpr QFileDevice::Permissions kEveryoneEnters =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
      QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

  static QString reachableBase() {
    for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")})
      if (everyoneReaches(base)) return base;
    return QDir::tempPath();  // nowhere better: the test that needs another user fails and says where
  }

  QTemporaryDir dir_;
};
