#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <cstdio>
#include <functional>

#include "art/FramePictures.h"
#include "headless/GameHarness.h"
#include "platform/FormsError.h"
#include "platform/MessageBoxes.h"
#include "platform/Pictures.h"
#include "platform/QtMessageBoxes.h"
#include "tests/support/DataFolder.h"

// Damaged picture files and data folders: each gets a clear error naming the file or folder and the
// reason, at start-up and when a tick loads the file, and never a crash or a hang.
namespace {

// The frame that the rows damage: the cockroach walking right, 85 x 77 pixels at 24 bits.
const QString kFrame = QStringLiteral("gokiw2.bmp");

enum Damage {
  kMissing,
  kEmpty,
  kNotABitmap,
  kCutShort,
  kHeightMinimum,
  kHeightMaximum,
  kWidthMaximum,
  kWidthNegative,
  kBitsZero,
  kBitsUnknown,
  kOffsetPastTheEnd,
  kCompressionUnknown,
  kUnreadable,
  kFolderInPlace,
  kNamedPipe,
  kSymlinkLoop,
  kDataIsAFile,
  kDataSymlinkLoop,
  kDataNotSearchable,
  kDataMissing,
};

bool rewrite(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool patch(const QString& path, qint64 at, QByteArray bytes) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.seek(at) && file.write(bytes) == bytes.size();
}

QByteArray little32(quint32 value) {
  const char bytes[] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
  return QByteArray(bytes, 4);
}

bool damage(Damage kind, const QString& data, const QString& path) {
  const QByteArray file = QFile::encodeName(path), folder = QFile::encodeName(data);
  const QByteArray elsewhere = QFile::encodeName(data + QStringLiteral(".away"));
  switch (kind) {
    case kMissing:
      return QFile::remove(path);
    case kEmpty:
      return rewrite(path, {});
    case kNotABitmap:
      return rewrite(path, "not a picture at all\n");
    case kCutShort:
      return QFile(path).resize(80);
    case kHeightMinimum:
      return patch(path, 22, little32(0x80000000u));
    case kHeightMaximum:
      return patch(path, 22, little32(0x7FFFFFFFu));
    case kWidthMaximum:
      return patch(path, 18, little32(0x7FFFFFFFu));
    case kWidthNegative:
      return patch(path, 18, little32(quint32(-85)));
    case kBitsZero:
      return patch(path, 28, QByteArray(2, '\0'));
    case kBitsUnknown:
      return patch(path, 28, QByteArray("\x07\x00", 2));
    case kOffsetPastTheEnd:
      return patch(path, 10, little32(0xFFFFFFFFu));
    case kCompressionUnknown:
      return patch(path, 30, little32(9));
    case kUnreadable:
      return ::chmod(file.constData(), 0) == 0;
    case kFolderInPlace:
      return QFile::remove(path) && QDir().mkdir(path);
    case kNamedPipe:
      return QFile::remove(path) && ::mkfifo(file.constData(), 0644) == 0;
    case kSymlinkLoop:
      return QFile::remove(path) && ::symlink(file.constData(), file.constData()) == 0;
    case kDataIsAFile:
      return QDir().rename(data, data + QStringLiteral(".away")) && rewrite(data, "data\n");
    case kDataSymlinkLoop:
      return ::rename(folder.constData(), elsewhere.constData()) == 0 &&
             ::symlink(folder.constData(), folder.constData()) == 0;
    case kDataNotSearchable:
      return ::chmod(folder.constData(), 0600) == 0;
    case kDataMissing:
      return QDir(data).removeRecursively();
  }
  return false;
}

// Root reads every file whatever its mode. So that modes bite, the work runs with the file-system
// identity of nobody (setfsuid: this thread only, and taken back afterwards) when the test runs as root.
void withModesBiting(const std::function<void()>& work) {
  const bool root = ::geteuid() == 0;
  if (root) {
    ::setfsgid(65534);
    ::setfsuid(65534);
  }
  work();
  if (root) {
    ::setfsuid(0);
    ::setfsgid(0);
  }
}

// What the work writes on standard error.
QString standardErrorOf(const std::function<void()>& work) {
  QTemporaryFile file;
  if (!file.open()) return QStringLiteral("(no temporary file)");
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(file.handle(), STDERR_FILENO);
  work();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  file.seek(0);
  return QString::fromLocal8Bit(file.readAll());
}

}  // namespace

class Pictures : public QObject {
  Q_OBJECT

 private slots:
  void damagedFileOrFolder_data();
  void damagedFileOrFolder();
  void topDownRowsAreAPicture();
  void startupBoxNamesAFewProblemsAndStandardErrorAll();
  void frameReplacedByRenameDuringPlayShowsTheNewPicture();
  void frameErrorWhileAQuitBoxIsOpenEndsTheQuestions();
  void frameErrorClosesTheOpenQuitBoxFirst();
};

void Pictures::damagedFileOrFolder_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("folder");  // the fault lies with the data folder, not with the file
  QTest::addColumn<QString>("reason");

  QTest::newRow("missing file") << int(kMissing) << false << "ファイルがありません";
  QTest::newRow("empty file") << int(kEmpty) << false << "空のファイルです";
  QTest::newRow("not a bitmap") << int(kNotABitmap) << false << "ビットマップではありません";
  QTest::newRow("cut short after its header") << int(kCutShort) << false << "途中で切れています";
  QTest::newRow("height -2^31") << int(kHeightMinimum) << false << "高さが正しくありません (-2147483648)";
  QTest::newRow("height 2^31-1") << int(kHeightMaximum) << false << "高さが大きすぎます (2147483647、1024 まで)";
  QTest::newRow("width 2^31-1") << int(kWidthMaximum) << false << "幅が大きすぎます (2147483647、1024 まで)";
  QTest::newRow("negative width") << int(kWidthNegative) << false << "幅が正しくありません (-85)";
  QTest::newRow("zero bit count") << int(kBitsZero) << false << "ビット数が正しくありません (0)";
  QTest::newRow("unknown bit count") << int(kBitsUnknown) << false << "ビット数が正しくありません (7)";
  QTest::newRow("pixel offset past the end")
      << int(kOffsetPastTheEnd) << false << "画素の位置がファイルの外です";
  QTest::newRow("unknown compression") << int(kCompressionUnknown) << false << "圧縮方式に対応していません";
  QTest::newRow("permission denied") << int(kUnreadable) << false << "ファイルを読む権限がありません";
  QTest::newRow("a folder in place of the file")
      << int(kFolderInPlace) << false << "ファイルではなくフォルダーです";
  QTest::newRow("a named pipe in place of the file")
      << int(kNamedPipe) << false << "普通のファイルではありません";
  QTest::newRow("symlink loop") << int(kSymlinkLoop) << false << "輪になっていて辿れません";
  QTest::newRow("data folder is a file (ENOTDIR)")
      << int(kDataIsAFile) << true << "はフォルダーではなくファイルです";
  QTest::newRow("data folder is a symlink loop")
      << int(kDataSymlinkLoop) << true << "輪になっていて辿れません";
  QTest::newRow("data folder may not be entered")
      << int(kDataNotSearchable) << true << "に入る権限がありません";
  QTest::newRow("data folder missing") << int(kDataMissing) << true << "がありません";
}

// At start-up: one critical box, naming the file (or the folder, once) and the reason, exit status 1.
// When a tick loads the file: the error names the file's path and the same reason.
void Pictures::damagedFileOrFolder() {
  QFETCH(int, kind);
  QFETCH(bool, folder);
  QFETCH(QString, reason);

  QTemporaryDir dir;
  QVERIFY(copyData(dir));
  const QString data = dir.filePath(QStringLiteral("data"));
  const QString path = data + QLatin1Char('/') + kFrame;
  QVERIFY(damage(Damage(kind), data, path));

  GameHarness h(dir.path());
  QString loadError, log;
  withModesBiting([&] {
    log = standardErrorOf([&] { h.start(); });
    try {
      loadPictureFile(path);
    } catch (const FormsError& error) {
      loadError = error.message();
    }
  });
  ::chmod(QFile::encodeName(data).constData(), 0755);

  QCOMPARE(h.boxes.shown.size(), 1);
  const QString box = h.boxes.shown[0].prompt;
  QCOMPARE(h.boxes.shown[0].style, kMsgCritical);
  QVERIFY2(box.contains(folder ? data : kFrame), qPrintable(box));
  QVERIFY2(box.contains(reason), qPrintable(box));
  if (folder) QVERIFY2(box.count(QLatin1Char('\n')) == 1, qPrintable(box));
  QVERIFY(!h.f().isLoaded());
  QCOMPARE(h.forms.exitCode(), 1);
  QVERIFY2(log.contains(folder ? data : path) && log.contains(reason), qPrintable(log));

  QVERIFY2(loadError.contains(path), qPrintable(loadError));
  QVERIFY2(loadError.contains(reason), qPrintable(loadError));
}

// A negative height is a bitmap stored top row first: the same picture, not an error.
void Pictures::topDownRowsAreAPicture() {
  QTemporaryDir dir;
  QVERIFY(copyData(dir));
  const QString path = dir.filePath(QStringLiteral("data/") + kFrame);
  QByteArray bytes = contents(path);
  const qsizetype offset = qsizetype(quint8(bytes[10])), stride = (85 * 3 + 3) / 4 * 4;
  QByteArray rows = bytes.mid(offset);
  for (int row = 0; row < 77; ++row)
    bytes.replace(offset + row * stride, stride, rows.mid((76 - row) * stride, stride));
  bytes.replace(22, 4, little32(quint32(-77)));
  QVERIFY(rewrite(path, bytes));

  const QImage picture = loadPictureFile(path);
  QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
           builtFrame(kFrame).convertToFormat(QImage::Format_RGB32));
}

// With every frame missing the box names the folder, the first five files and how many more; it fits
// a small screen. Standard error lists them all with their paths.
void Pictures::startupBoxNamesAFewProblemsAndStandardErrorAll() {
  QTemporaryDir dir;
  QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
  GameHarness h(dir.path());
  const QString log = standardErrorOf([&] { h.start(); });

  QCOMPARE(h.boxes.shown.size(), 1);
  const QString box = h.boxes.shown[0].prompt;
  QVERIFY2(box.contains(dir.filePath(QStringLiteral("data"))), qPrintable(box));
  QVERIFY2(box.contains(QStringLiteral("ほか %1 件").arg(kFramePictureCount - 5)), qPrintable(box));
  QVERIFY2(box.split(QLatin1Char('\n')).size() <= 10, qPrintable(box));
  QCOMPARE(box.count(QStringLiteral(".bmp: ファイルがありません")), 5);
  QCOMPARE(log.count(QStringLiteral("画像を読み込めません: ") + dir.filePath(QStringLiteral("data/"))),
           kFramePictureCount);

  // The box as the game shows it.
  QMessageBox shown(QMessageBox::Critical, QStringLiteral("カサリンド"), box, QMessageBox::Ok);
  shown.show();
  QVERIFY2(shown.width() <= 640 && shown.height() <= 480,
           qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
}

// A frame file replaced whole between two ticks (a new copy written beside it and renamed over it):
// the next tick shows the new picture, and nothing goes wrong.
void Pictures::frameReplacedByRenameDuringPlayShowsTheNewPicture() {
  QTemporaryDir dir;
  QVERIFY(copyData(dir));
  GameHarness h(dir.path());
  h.start();
  QVERIFY(h.click(h.f().IDMstop));
  QVERIFY(h.click(h.f().cmd右));
  h.advance(100);
  QCOMPARE(h.f().imgゴキブリ->Picture(), builtFrame(QStringLiteral("gokiw1.bmp")));

  const QString path = dir.filePath(QStringLiteral("data/") + kFrame);
  QVERIFY(rewrite(path + QStringLiteral(".new"), contents(kBuiltData + QStringLiteral("/goki1.bmp"))));
  QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                   QFile::encodeName(path).constData()) == 0);
  h.advance(100);
  QCOMPARE(h.f().imgゴキブリ->Picture(), builtFrame(QStringLiteral("goki1.bmp")));
  QCOMPARE(h.boxes.shown.size(), 1);
  QVERIFY(!h.forms.ended());
}

// A frame lost while the first quit question is open: the error box comes, the three questions that
// were still to come are never asked, and the program ends with status 1.
void Pictures::frameErrorWhileAQuitBoxIsOpenEndsTheQuestions() {
  QTemporaryDir dir;
  QVERIFY(copyData(dir));
  GameHarness h(dir.path());
  h.start();
  QVERIFY(h.click(h.f().IDMstop));
  QVERIFY(h.click(h.f().cmd右));
  h.boxes.script.push_back({kIdOk, [&] {
                              QFile::remove(dir.filePath(QStringLiteral("data/gokiw1.bmp")));
                              h.advance(100);
                            }});
  for (int i = 0; i < 3; ++i) h.boxes.script.push_back({kIdOk, {}});
  QVERIFY(h.click(h.f().cmdEnd));

  QCOMPARE(h.boxes.prompts().size(), 3);
  QCOMPARE(h.boxes.shown[1].prompt, QStringLiteral("やめる？"));
  QCOMPARE(h.boxes.shown[2].style, kMsgCritical);
  QVERIFY2(h.boxes.shown[2].prompt.contains(QStringLiteral("gokiw1.bmp")),
           qPrintable(h.boxes.shown[2].prompt));
  QCOMPARE(h.forms.exitCode(), 1);
}

// The same with real boxes: when the error box shows, the quit box is gone, and the handler that
// waited in it asks nothing more.
void Pictures::frameErrorClosesTheOpenQuitBoxFirst() {
  QTemporaryDir dir;
  QVERIFY(copyData(dir));
  ManualClock clock;
  QtMessageBoxes boxes(QStringLiteral("カサリンド"), QIcon());
  Forms forms(clock, boxes, dir.path(), QStringLiteral("カサリンド"));
  Kasarindo game(forms);

  QStringList seen;  // the text of each box that showed, and what else was on screen then
  auto visibleBoxes = [] {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) ++count;
    return count;
  };
  // Answers the box that is open once its event loop runs, after `whileOpen`.
  auto answer = [&](bool ok, std::function<void()> whileOpen = {}) {
    QTimer::singleShot(0, [&, ok, whileOpen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        seen << QStringLiteral("no box");
        return;
      }
      seen << QStringLiteral("%1 (%2 shown)").arg(box->text()).arg(visibleBoxes());
      if (whileOpen) whileOpen();
      if (box->isVisible()) ok ? box->accept() : box->reject();
    });
  };

  answer(true);
  game.start();
  QVERIFY(game.form1.Visible());
  forms.dispatch([&] { game.form1.IDMstop->click(); });
  forms.dispatch([&] { game.form1.cmd右->click(); });
  answer(true, [&] {
    QFile::remove(dir.filePath(QStringLiteral("data/gokiw1.bmp")));
    answer(true);  // the error box
    clock.advance(100);
  });
  forms.dispatch([&] { game.form1.cmdEnd->click(); });

  QCOMPARE(seen.size(), 3);
  QVERIFY2(seen[0].startsWith(QStringLiteral("殺虫剤から")), qPrintable(seen[0]));
  QCOMPARE(seen[1], QStringLiteral("やめる？ (1 shown)"));
  QVERIFY2(seen[2].contains(QStringLiteral("gokiw1.bmp")) && seen[2].endsWith(QStringLiteral("(1 shown)")),
           qPrintable(seen[2]));
  QCOMPARE(visibleBoxes(), 0);
  QVERIFY(forms.ended());
  QCOMPARE(forms.exitCode(), 1);
}

QTEST_MAIN(Pictures)
#include "tst_pictures.moc"
