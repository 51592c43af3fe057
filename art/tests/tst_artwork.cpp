// Checks the rendered pictures the game reads: exact sizes, the bitmap formats its loader relies on, frames
// that actually animate, the floor green, and the pictures compiled into kasarindo_pictures.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <optional>

#include "art/FramePictures.h"

namespace {

enum class Kind { Bmp24, Bmp8, Ico16, Png };

const QRgb kFloor = qRgb(0, 128, 0);
const QPoint kNoFloor(-1, -1);

QString data(const QString& name) {
  return QStringLiteral(ARTWORK_DATA_DIR "/") + name;
}
QString resource(const QString& name) {
  return QStringLiteral(":/pictures/") + name;
}

// The size, format and a floor pixel of the frames of a picture in the catalogue.
struct FrameLook {
  int width;
  int height;
  Kind kind;
  QPoint floorAt;
};

std::optional<FrameLook> frameLook(const QString& baseName) {
  if (baseName.startsWith(QLatin1String("goki"))) return FrameLook{85, 77, Kind::Bmp24, QPoint(0, 0)};
  if (baseName == QLatin1String("kinl")) return FrameLook{129, 79, Kind::Bmp24, QPoint(0, 78)};
  if (baseName == QLatin1String("kinr")) return FrameLook{129, 79, Kind::Bmp24, QPoint(128, 78)};
  if (baseName == QLatin1String("mosya")) return FrameLook{40, 38, Kind::Bmp24, QPoint(0, 0)};
  if (baseName == QLatin1String("empid")) return FrameLook{136, 164, Kind::Bmp8, QPoint(0, 0)};
  return std::nullopt;
}

quint16 u16(const QByteArray& bytes, int at) {
  return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 u32(const QByteArray& bytes, int at) {
  return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Rows of 'bits' per pixel are padded to whole 32-bit words.
quint32 stride(int width, int bits) {
  return quint32((width * bits + 31) / 32 * 4);
}

// Checks the BITMAPINFOHEADER at 'at': the game's pictures are uncompressed and stored bottom-up.
void checkInfoHeader(const QByteArray& bytes, int at, int width, int storedHeight, int bits) {
  QCOMPARE(u32(bytes, at), 40u);
  QCOMPARE(qint32(u32(bytes, at + 4)), width);
  QCOMPARE(qint32(u32(bytes, at + 8)), storedHeight);
  QCOMPARE(u16(bytes, at + 12), quint16(1));  // planes
  QCOMPARE(u16(bytes, at + 14), quint16(bits));
  QCOMPARE(u32(bytes, at + 16), 0u);  // BI_RGB
}

void checkBmp(const QByteArray& bytes, int width, int height, int bits) {
  QVERIFY(bytes.size() >= 54);
  QCOMPARE(bytes.left(2), QByteArray("BM"));
  QCOMPARE(u32(bytes, 2), quint32(bytes.size()));
  checkInfoHeader(bytes, 14, width, height, bits);
  const quint32 table = bits == 8 ? 256 * 4 : 0;
  if (bits == 8) QCOMPARE(u32(bytes, 46), 256u);  // colours used: a full table
  QCOMPARE(u32(bytes, 10), 54 + table);           // pixels right after the headers and table
  QCOMPARE(quint32(bytes.size()), 54 + table + stride(width, bits) * quint32(height));
}

void checkIco(const QByteArray& bytes, int width, int height) {
  QVERIFY(bytes.size() >= 22 + 40);
  QCOMPARE(u16(bytes, 0), quint16(0));
  QCOMPARE(u16(bytes, 2), quint16(1));  // an icon, not a cursor
  QCOMPARE(u16(bytes, 4), quint16(1));  // one image
  QCOMPARE(quint8(bytes[6]), quint8(width));
  QCOMPARE(quint8(bytes[7]), quint8(height));
  QCOMPARE(quint8(bytes[8]), quint8(16));  // colours
  QCOMPARE(u16(bytes, 12), quint16(4));    // bits per pixel
  const quint32 offset = u32(bytes, 18);
  QCOMPARE(offset, 22u);
  checkInfoHeader(bytes, int(offset), width, 2 * height, 4);  // colour rows, then the AND mask
  const quint32 imageBytes = 40 + 16 * 4 + (stride(width, 4) + stride(width, 1)) * quint32(height);
  QCOMPARE(u32(bytes, 14), imageBytes);
  QCOMPARE(quint32(bytes.size()), offset + imageBytes);
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

class ArtworkTest : public QObject {
  Q_OBJECT

 private slots:
  void pictures_data();
  void pictures();
  void wallTilesJoinAtTheirPitch();
  void quarterTurnsOfTheCockroach_data();
  void quarterTurnsOfTheCockroach();
  void cockroachFitsItsFrame_data();
  void cockroachFitsItsFrame();
  void renderRejectsBadInput_data();
  void renderRejectsBadInput();
};

void ArtworkTest::pictures_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<QPoint>("floorAt");     // a pixel that must show the floor green, or kNoFloor
  QTest::addColumn<QString>("nextFrame");  // frame 2 of this frame 1, which must differ from it

  const QPoint topLeft(0, 0);
  auto row = [](const QString& path, int w, int h, Kind kind, QPoint floor, const QString& next = {}) {
    QTest::newRow(qPrintable(path)) << path << w << h << kind << floor << next;
  };

  // Layout pictures, compiled into the program.
  row(resource("cockroach.bmp"), 85, 77, Kind::Bmp24, topLeft);
  row(resource("munch.bmp"), 77, 85, Kind::Bmp24, topLeft);
  row(resource("dead.bmp"), 77, 85, Kind::Bmp24, topLeft);
  row(resource("spray.bmp"), 129, 79, Kind::Bmp24, QPoint(0, 78));
  row(resource("cheese.bmp"), 85, 77, Kind::Bmp24, topLeft);
  row(resource("oldman.bmp"), 136, 164, Kind::Bmp8, topLeft);
  row(resource("gloat.bmp"), 136, 164, Kind::Bmp8, topLeft);
  row(resource("wall.bmp"), 17, 17, Kind::Bmp24, kNoFloor);
  row(resource("mosya.bmp"), 40, 38, Kind::Bmp24, topLeft);
  for (const char* pad : {"pad_upleft", "pad_up", "pad_downright", "pad_down", "pad_stop"})
    row(resource(QString::fromLatin1(pad) + QStringLiteral(".bmp")), 43, 38, Kind::Bmp24, kNoFloor);
  for (const char* pad : {"pad_upright", "pad_left", "pad_right", "pad_downleft"})
    row(resource(QString::fromLatin1(pad) + QStringLiteral(".bmp")), 38, 43, Kind::Bmp24, kNoFloor);
  row(resource("icon.ico"), 32, 32, Kind::Ico16, kNoFloor);
  row(resource("icon.png"), 32, 32, Kind::Png, kNoFloor);

  // Animation frames in data/, every one the catalogue names: the cockroach's poses, the old man, the
  // spray and the munch text. Every frame differs from the next, and the last from the first.
  for (const FramePictureSet& set : kFramePictures) {
    const QString base = QString::fromLatin1(set.baseName);
    const std::optional<FrameLook> look = frameLook(base);
    if (!look) QFAIL(qPrintable(base + QStringLiteral(" is in the catalogue but not checked here")));
    for (int n = 1; n <= set.frames; ++n) {
      row(data(QStringLiteral("%1%2.bmp").arg(base).arg(n)), look->width, look->height, look->kind,
          look->floorAt, data(QStringLiteral("%1%2.bmp").arg(base).arg(n % set.frames + 1)));
    }
  }

  for (int size : {32, 48, 64, 128}) {
    row(QStringLiteral(ARTWORK_ICON_DIR "/icon-%1.png").arg(size), size, size, Kind::Png, kNoFloor);
  }
}

void ArtworkTest::pictures() {
  QFETCH(QString, path);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(Kind, kind);
  QFETCH(QPoint, floorAt);
  QFETCH(QString, nextFrame);

  const QByteArray bytes = readAll(path);
  QVERIFY2(!bytes.isEmpty(), qPrintable(path + QStringLiteral(" is missing or empty")));
  switch (kind) {
    case Kind::Bmp24:
      checkBmp(bytes, width, height, 24);
      break;
    case Kind::Bmp8:
      checkBmp(bytes, width, height, 8);
      break;
    case Kind::Ico16:
      checkIco(bytes, width, height);
      break;
    case Kind::Png:
      QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
      break;
  }
  if (QTest::currentTestFailed()) return;

  const QImage image(path);
  QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(" does not load")));
  QCOMPARE(image.size(), QSize(width, height));
  if (kind == Kind::Bmp8) QCOMPARE(image.colorCount(), 256);
  if (floorAt != kNoFloor) QCOMPARE(QColor(image.pixel(floorAt)), QColor(kFloor));
  if (!nextFrame.isEmpty()) {
    const QImage next(nextFrame);
    QCOMPARE(next.size(), image.size());
    QVERIFY2(next != image, qPrintable(nextFrame + QStringLiteral(" shows the same picture as ") + path));
  }
}

// Wall tiles are laid 16 pixels apart, so each 17 x 17 tile's last row and column lie under the next
// tile's first: they must match or the stripes break at every seam.
void ArtworkTest::wallTilesJoinAtTheirPitch() {
  const QImage wall(resource("wall.bmp"));
  QCOMPARE(wall.size(), QSize(17, 17));
  for (int i = 0; i < 17; ++i) {
    QCOMPARE(wall.pixel(16, i), wall.pixel(0, i));
    QCOMPARE(wall.pixel(i, 16), wall.pixel(i, 0));
  }
  // Both colours present: a tile of one colour would pass the seam check.
  QVERIFY(wall.pixel(0, 0) != wall.pixel(2, 2) || wall.pixel(0, 0) != wall.pixel(6, 6));
}

// The munching and the dead cockroach are the layout cockroach turned, pixel for pixel.
void ArtworkTest::quarterTurnsOfTheCockroach_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("clockwise");  // degrees
  QTest::newRow("dead, head right") << resource("dead.bmp") << 90;
  QTest::newRow("munch, head left") << resource("munch.bmp") << 270;
}

void ArtworkTest::quarterTurnsOfTheCockroach() {
  QFETCH(QString, path);
  QFETCH(int, clockwise);
  const QImage turned = QImage(resource("cockroach.bmp"))
                            .transformed(QTransform().rotate(clockwise))
                            .convertToFormat(QImage::Format_RGB32);
  const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(picture.size(), turned.size());
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != turned.pixel(x, y))
        QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, the turned cockroach has %4")
                             .arg(x)
                             .arg(y)
                             .arg(QColor(picture.pixel(x, y)).name(), QColor(turned.pixel(x, y)).name())));
    }
  }
}

// No feeler or foot is cut at the frame's edge: every border pixel of every cockroach picture is floor.
void ArtworkTest::cockroachFitsItsFrame_data() {
  QTest::addColumn<QString>("path");
  for (const char* name : {"cockroach", "munch", "dead"})
    QTest::newRow(name) << resource(QString::fromLatin1(name) + QStringLiteral(".bmp"));
  for (const FramePictureSet& set : kFramePictures) {
    if (!QLatin1String(set.baseName).startsWith(QLatin1String("goki"))) continue;
    for (int n = 1; n <= set.frames; ++n) {
      const QString name = QStringLiteral("%1%2.bmp").arg(QLatin1String(set.baseName)).arg(n);
      QTest::newRow(qPrintable(name)) << data(name);
    }
  }
}

void ArtworkTest::cockroachFitsItsFrame() {
  QFETCH(QString, path);
  const QImage image(path);
  QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(" does not load")));
  const int right = image.width() - 1, bottom = image.height() - 1;
  for (int x = 0; x <= right; ++x) {
    for (int y : {0, bottom}) {
      if (image.pixel(x, y) != kFloor)
        QFAIL(qPrintable(QStringLiteral("(%1, %2) is not floor").arg(x).arg(y)));
    }
  }
  for (int y = 0; y <= bottom; ++y) {
    for (int x : {0, right}) {
      if (image.pixel(x, y) != kFloor)
        QFAIL(qPrintable(QStringLiteral("(%1, %2) is not floor").arg(x).arg(y)));
    }
  }
}

void ArtworkTest::renderRejectsBadInput_data() {
  QTest::addColumn<QStringList>("arguments");  // {in} and {out} are replaced by files in a scratch folder
  QTest::addColumn<QString>("complaint");      // part of the error message

  const QString good = QStringLiteral(ARTWORK_SOURCE_DIR "/cheese.svg");
  QTest::newRow("not SVG") << QStringList{"{in}", "{out}", "85", "77", "bmp24"} << "not a well-formed SVG";
  QTest::newRow("missing drawing") << QStringList{"{in}/none.svg", "{out}", "85", "77", "bmp24"}
                                   << "cannot read";
  QTest::newRow("zero width") << QStringList{good, "{out}", "0", "77", "bmp24"} << "bad width";
  QTest::newRow("height not a number") << QStringList{good, "{out}", "85", "tall", "bmp24"} << "bad height";
  QTest::newRow("unknown format") << QStringList{good, "{out}", "85", "77", "gif"} << "unknown format";
  QTest::newRow("scale of zero") << QStringList{good, "{out}", "85", "77", "bmp24", "scale=0"} << "bad scale";
  QTest::newRow("unknown element") << QStringList{good, "{out}", "85", "77", "bmp24", "show=nothing"}
                                   << "no element with id nothing";
  QTest::newRow("unwritable output") << QStringList{good, "{in}/no/such/folder/x.bmp", "85", "77", "bmp24"}
                                     << "cannot write";
}

void ArtworkTest::renderRejectsBadInput() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, complaint);

  QTemporaryDir scratch;
  QVERIFY(scratch.isValid());
  const QString notSvg = scratch.filePath("broken.svg");
  QFile broken(notSvg);
  QVERIFY(broken.open(QIODevice::WriteOnly));
  broken.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"3\"");  // cut off mid-tag
  broken.close();
  const QString out = scratch.filePath("out.bmp");
  for (QString& argument : arguments) {
    if (argument == u"{in}") argument = notSvg;
    argument.replace(QStringLiteral("{in}"), scratch.path());
    argument.replace(QStringLiteral("{out}"), out);
  }

  QProcess render;
  render.start(QStringLiteral(ARTRENDER_PATH), arguments);
  QVERIFY(render.waitForFinished());
  QCOMPARE(render.exitStatus(), QProcess::NormalExit);
  QVERIFY(render.exitCode() != 0);
  const QString errors = QString::fromUtf8(render.readAllStandardError());
  QVERIFY2(errors.contains(u"artrender: error:") && errors.contains(complaint), qPrintable(errors));
  QVERIFY(!QFile::exists(out));
}

QTEST_MAIN(ArtworkTest)
#include "tst_artwork.moc"
