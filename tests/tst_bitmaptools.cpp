#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "headless/GameHarness.h"
#include "platform/pictures/PictureFiles.h"
#include "tests/support/DataFolder.h"
#include "tests/support/QtReading.h"
#include "tests/support/Texts.h"

// Frames saved by the everyday tools of a Debian desktop, written now by the real programs from one of
// the game's own frames: each is read, quietly, and shows what Qt's reader shows of the same bytes.
namespace {

// The spray, 129 pixels wide: an 8-bit row of it is padded to 132, and RLE encoders run into that.
const QString kSource = QStringLiteral("kinl1.bmp");

// A tool: where Debian installs it and the package that brings it.
struct Tool {
  const char* program;
  const char* package;
};
const Tool kImageMagick{"/usr/bin/convert", "imagemagick"};
const Tool kNetpbm{"/usr/bin/ppmtobmp", "netpbm"};
const Tool kPillow{"/usr/bin/python3", "python3-pil"};

// Saves $1 as $2 in the mode $3 ("1", "P", "L", "RGB") with Pillow's own bitmap writer.
const char* const kPillowSave =
    "/usr/bin/python3 -c 'import sys; from PIL import Image; "
    "Image.open(sys.argv[1]).convert(sys.argv[3]).save(sys.argv[2], \"BMP\")' \"$SRC\" \"$OUT\" ";

struct Header {
  quint32 headerSize, bits, compression;
};

Header headerOf(const QByteArray& bytes) {
  auto at = [&](int offset, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | quint8(bytes[offset + i]);
    return value;
  };
  if (bytes.size() < 34) return {0, 0, 0};
  const quint32 size = at(14, 4);
  return size == 12 ? Header{size, at(24, 2), 0} : Header{size, at(28, 2), at(30, 4)};
}

// Runs the shell command with SRC and OUT set, in the folder; its error output on failure.
QString run(const QString& command, const QString& folder, const QString& source, const QString& out) {
  QProcess shell;
  shell.setWorkingDirectory(folder);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("SRC"), source);
  environment.insert(QStringLiteral("OUT"), out);
  shell.setProcessEnvironment(environment);
  shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
  if (!shell.waitForFinished(60000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
    return QStringLiteral("%1 failed: %2").arg(command, QString::fromLocal8Bit(shell.readAllStandardError()));
  return {};
}

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class BitmapTools : public QObject {
  Q_OBJECT

 private slots:
  void savedByATool_data();
  void savedByATool();
  void everyFrameAsImageMagickRle8Plays();
};

void BitmapTools::savedByATool_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("package");
  QTest::addColumn<QString>("command");
  // What the tool must have written, so that a new version of it cannot quietly test something else.
  QTest::addColumn<int>("headerSize");
  QTest::addColumn<int>("bits");
  QTest::addColumn<int>("compression");

  const struct {
    const char* name;
    Tool tool;
    const char* command;
    int headerSize, bits, compression;
  } rows[] = {
      // ImageMagick: BMP2 is the 12-byte core header, BMP3 the 40-byte one, BMP its newest, 124 bytes.
      {"ImageMagick BMP3 RLE8", kImageMagick, "convert \"$SRC\" -colors 200 -compress RLE BMP3:\"$OUT\"", 40,
       8, 1},
      {"ImageMagick BMP3 8 bits", kImageMagick, "convert \"$SRC\" -colors 200 -compress None BMP3:\"$OUT\"",
       40, 8, 0},
      {"ImageMagick BMP3 4 bits", kImageMagick, "convert \"$SRC\" -colors 16 -compress None BMP3:\"$OUT\"",
       40, 4, 0},
      {"ImageMagick BMP3 24 bits", kImageMagick, "convert \"$SRC\" -type TrueColor BMP3:\"$OUT\"", 40, 24, 0},
      {"ImageMagick BMP3 1 bit", kImageMagick, "convert \"$SRC\" -type Bilevel BMP3:\"$OUT\"", 40, 1, 0},
      {"ImageMagick BMP2 4 bits", kImageMagick, "convert \"$SRC\" -colors 16 BMP2:\"$OUT\"", 12, 4, 0},
      {"ImageMagick BMP2 8 bits", kImageMagick, "convert \"$SRC\" -colors 200 BMP2:\"$OUT\"", 12, 8, 0},
      {"ImageMagick BMP2 24 bits", kImageMagick, "convert \"$SRC\" BMP2:\"$OUT\"", 12, 24, 0},
      {"ImageMagick BMP RLE8", kImageMagick, "convert \"$SRC\" -colors 200 -compress RLE BMP:\"$OUT\"", 124,
       8, 1},
      {"ImageMagick BMP 4 bits", kImageMagick, "convert \"$SRC\" -colors 16 -compress None BMP:\"$OUT\"", 124,
       4, 0},
      {"ImageMagick BMP 8 bits", kImageMagick, "convert \"$SRC\" -colors 200 -compress None BMP:\"$OUT\"",
       124, 8, 0},
      {"ImageMagick BMP 24 bits", kImageMagick, "convert \"$SRC\" BMP:\"$OUT\"", 124, 24, 0},
      {"ImageMagick BMP 32 bits with alpha", kImageMagick,
       "convert \"$SRC\" -alpha set -channel A -evaluate set 60% BMP:\"$OUT\"", 124, 32, 3},
      // netpbm goes through its own portable pixmap; its quantiser picks the colours.
      {"netpbm Windows 24 bits", kNetpbm,
       "bmptopnm \"$SRC\" > p.ppm && ppmtobmp -windows -bpp=24 p.ppm > \"$OUT\"", 40, 24, 0},
      {"netpbm Windows 8 bits", kNetpbm,
       "bmptopnm \"$SRC\" | pnmquant 200 > q.ppm && ppmtobmp -windows -bpp=8 q.ppm > \"$OUT\"", 40, 8, 0},
      {"netpbm Windows 4 bits", kNetpbm,
       "bmptopnm \"$SRC\" | pnmquant 16 > q.ppm && ppmtobmp -windows -bpp=4 q.ppm > \"$OUT\"", 40, 4, 0},
      {"netpbm Windows 1 bit", kNetpbm,
       "bmptopnm \"$SRC\" | pnmquant 2 > q.ppm && ppmtobmp -windows -bpp=1 q.ppm > \"$OUT\"", 40, 1, 0},
      {"netpbm OS/2 24 bits", kNetpbm, "bmptopnm \"$SRC\" > p.ppm && ppmtobmp -os2 -bpp=24 p.ppm > \"$OUT\"",
       12, 24, 0},
      {"netpbm OS/2 8 bits", kNetpbm,
       "bmptopnm \"$SRC\" | pnmquant 200 > q.ppm && ppmtobmp -os2 -bpp=8 q.ppm > \"$OUT\"", 12, 8, 0},
      {"netpbm OS/2 4 bits", kNetpbm,
       "bmptopnm \"$SRC\" | pnmquant 16 > q.ppm && ppmtobmp -os2 -bpp=4 q.ppm > \"$OUT\"", 12, 4, 0},
      {"netpbm OS/2 1 bit", kNetpbm,
       "bmptopnm \"$SRC\" | pnmquant 2 > q.ppm && ppmtobmp -os2 -bpp=1 q.ppm > \"$OUT\"", 12, 1, 0},
      {"Pillow 1 bit", kPillow, "1", 40, 1, 0},
      {"Pillow 8 bits, palette", kPillow, "P", 40, 8, 0},
      {"Pillow 8 bits, grey", kPillow, "L", 40, 8, 0},
      {"Pillow 24 bits", kPillow, "RGB", 40, 24, 0},
  };
  for (const auto& row : rows) {
    const bool pillow = row.tool.program == kPillow.program;
    QTest::newRow(row.name) << QString::fromUtf8(row.tool.program) << QString::fromUtf8(row.tool.package)
                            << (pillow ? QString::fromUtf8(kPillowSave) + QString::fromUtf8(row.command)
                                       : QString::fromUtf8(row.command))
                            << row.headerSize << row.bits << row.compression;
  }
}

// The tool writes the file from the frame; the game reads it without a word from Qt, and its pixels are
// those Qt's reader gives, or the frame's own where Qt cannot read the file.
void BitmapTools::savedByATool() {
  QFETCH(QString, program);
  QFETCH(QString, package);
  QFETCH(QString, command);
  QFETCH(int, headerSize);
  QFETCH(int, bits);
  QFETCH(int, compression);

  if (!QFile::exists(program))
    QFAIL(qPrintable(QStringLiteral("%1 is missing: install %2").arg(program, package)));
  if (package == QLatin1String("python3-pil") &&
      !run(QStringLiteral("/usr/bin/python3 -c 'import PIL'"), QStringLiteral("."), {}, {}).isEmpty())
    QFAIL("Pillow is missing: install python3-pil");

  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("saved.bmp"));
  const QString problem = run(command, dir.path(), kBuiltData + QLatin1Char('/') + kSource, out);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
  const QByteArray bytes = contents(out);
  const Header header = headerOf(bytes);
  QCOMPARE(int(header.headerSize), headerSize);
  QCOMPARE(int(header.bits), bits);
  QCOMPARE(int(header.compression), compression);

  PictureRead read;
  const QStringList messages = qtMessagesOf([&] { read = readPictureFile(out); });
  COMPARE_TEXT(read.problem, QString());
  QCOMPARE(messages, QStringList());
  QImage expected = qtReading(bytes);
  if (expected.isNull()) expected = builtFrame(kSource);
  QCOMPARE(read.picture.size(), expected.size());
  QCOMPARE(read.picture.convertToFormat(QImage::Format_ARGB32),
           expected.convertToFormat(QImage::Format_ARGB32));
}

// Every frame of the data folder saved by ImageMagick as RLE8, the usual way to make one: the check
// at start-up passes, and the spray shows its new frames as the game plays.
void BitmapTools::everyFrameAsImageMagickRle8Plays() {
  if (!QFile::exists(QString::fromUtf8(kImageMagick.program)))
    QFAIL("convert is missing: install imagemagick");
  CopiedData dir;
  QVERIFY(dir.copied());
  const QString data = dir.data();
  for (const QString& name : QDir(data).entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
    const QString path = data + QLatin1Char('/') + name;
    const QString problem =
        run(QStringLiteral("convert \"$SRC\" -colors 200 -compress RLE BMP3:\"$OUT\""), data, path, path);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(int(headerOf(contents(path)).compression), 1);
  }

  GameHarness h(dir.path());
  h.start();
  COMPARE_TEXT(h.boxes.prompts().join(QLatin1Char('\n')),
               QStringLiteral("殺虫剤から逃げつつチーズまで目指しましょう"));
  h.advance(100);
  const QImage shown = h.f().img殺虫剤->Picture();
  QVERIFY(shown == readPictureFile(data + QStringLiteral("/kinl1.bmp")).picture ||
          shown == readPictureFile(data + QStringLiteral("/kinr1.bmp")).picture);
  h.advance(5000);
  QCOMPARE(h.boxes.shown.size(), 1);
}

QTEST_MAIN(BitmapTools)
#include "tst_bitmaptools.moc"
