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
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "art/FramePictures.h"
#include "headless/GameHarness.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/pictures/BitmapHeader.h"
#include "platform/pictures/PictureFiles.h"
#include "platform/view/QtMessageBoxes.h"
#include "platform/view/ScreenView.h"
#include "screens/Kasarindo.h"
#include "tests/support/BitmapFile.h"
#include "tests/support/DataFolder.h"
#include "tests/support/QtReading.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Texts.h"

// Damaged picture files and data folders: each gets a clear error naming the file or folder and the
// reason, at start-up and when a tick loads the file, and never a crash or a hang.
namespace {

// The frame that the rows damage: the cockroach walking right, 85 x 77 pixels at 24 bits.
const QString kFrame = QStringLiteral("gokiw2.bmp");

// What a row damages: the frame file, the data folder, or the game's folder that holds it.
enum Where { kFile, kDataFolder, kGameFolder };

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
  kRle8CutShort,
  kRleOverrun,
  // Done to a folder: the data folder or the game's own folder above it.
  kFolderIsAFile,
  kFolderSymlinkLoop,
  kFolderNotSearchable,
  kFolderMissing,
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

QString colourPast(qint64 index, qint64 colours) {
  return QStringLiteral("ビットマップの画素が色の表にない色を指しています (%1 番、色の表は %2 色)")
      .arg(index)
      .arg(colours);
}

// The stored value of each pixel of a picture of `bits` bits with `colours` colours: a pattern that
// uses every colour of the table, or every channel.
quint32 patternValue(int bits, int colours, int x, int y) {
  switch (bits) {
    case 16:
      return quint32((x * 5) & 31) | quint32((y * 7) & 31) << 5 | quint32((x + y) & 31) << 10;
    case 24:
    case 32:
      return quint32((x * 37) & 255) | quint32((y * 53) & 255) << 8 | quint32((x * y) & 255) << 16;
    default:
      return quint32((x * 3 + y * 5) % colours);
  }
}

// An uncompressed picture of 13 x 5 pixels (or as given) with a full colour table below 16 bits.
BitmapFile plainBitmap(int bits, qint32 height = 5, qint64 headerSize = 40, int colours = 0) {
  BitmapFile file;
  file.headerSize = headerSize;
  file.width = 13;
  file.height = height;
  file.bits = bits;
  if (bits <= 8) {
    if (colours == 0) colours = 1 << bits;
    file.colours = palette(colours);
    file.coloursUsed = colours == 1 << bits ? 0 : colours;
  }
  file.pixels = plainRows(13, height, bits, [&](int x, int y) { return patternValue(bits, colours, x, y); });
  return file;
}

// Every pixel written: runs, written-out pixels with their padding, ends of line and of the bitmap.
const QByteArray kRle8 = bytesOf({2, 1, 0, 3, 2, 3, 0, 0, 0, 0,  // 1 1 2 3 0
                                  5, 2, 0, 0,                    // 2 2 2 2 2
                                  0, 5, 0, 1, 2, 3, 0, 0, 0, 0,  // 0 1 2 3 0
                                  0, 1});
const QByteArray kRle4 = bytesOf({5, 0x12, 0,    0,                      // 1 2 1 2 1
                                  0, 5,    0x34, 0x56, 0x70, 0, 0, 0,    // 3 4 5 6 7
                                  2, 0xAB, 3,    0xC0, 0,    0, 0, 1});  // A B C 0 C

// A frame of 5 x 3 pixels in RLE8, whole; and one whose first run passes the padding of its row.
const QByteArray kRle8Frame = rleBitmap(8, kRle8).bytes();
const QByteArray kRle8OverrunFrame = rleBitmap(8, bytesOf({9, 1, 0, 0, 5, 2, 0, 0, 5, 3, 0, 1})).bytes();

// The picture with another size, and all its rows as long as they fit in a file the reader takes: a
// size that the reader refuses need not come with its pixels.
QByteArray withHeight(BitmapFile file, qint32 width, qint32 height) {
  file.width = width;
  file.height = height;
  const qint64 rows = height < 0 ? -qint64(height) : height;
  const qint64 stride = (qint64(width) * file.bits + 31) / 32 * 4;
  file.pixels = QByteArray(std::clamp<qint64>(stride * rows, 0, kMaxFileBytes - kMaxHeadersBytes), '\0');
  return file.bytes();
}

bool damage(Damage kind, const QString& folder, const QString& path) {
  const QByteArray file = QFile::encodeName(path), folderName = QFile::encodeName(folder);
  const QByteArray elsewhere = QFile::encodeName(folder + QStringLiteral(".away"));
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
    case kRle8CutShort:
      return rewrite(path, kRle8Frame.left(kRle8Frame.size() - 8));
    case kRleOverrun:
      return rewrite(path, kRle8OverrunFrame);
    case kFolderIsAFile:
      return QDir().rename(folder, folder + QStringLiteral(".away")) && rewrite(folder, "data\n");
    case kFolderSymlinkLoop:
      return ::rename(folderName.constData(), elsewhere.constData()) == 0 &&
             ::symlink(folderName.constData(), folderName.constData()) == 0;
    case kFolderNotSearchable:
      return ::chmod(folderName.constData(), 0600) == 0;
    case kFolderMissing:
      return QDir(folder).removeRecursively();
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
  void bitmapFiles_data();
  void bitmapFiles();
  void damagedFileOrFolder_data();
  void damagedFileOrFolder();
  void topDownRowsAreAPicture();
  void startupBoxNamesAFewProblemsAndStandardErrorAll();
  void startupCheckAtItsBounds_data();
  void startupCheckAtItsBounds();
  void frameReplacedByRenameDuringPlayShowsTheNewPicture();
  void frameErrorWhileAQuitBoxIsOpenEndsTheQuestions();
  void frameErrorClosesTheOpenQuitBoxFirst();
};

// Bitmaps as other programs write them, and damaged ones: a picture is decoded to what Qt's own reader
// makes of the same bytes (of `sameAs` where given); a refusal gives exactly its reason.
void Pictures::bitmapFiles_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("reason");  // empty: shown
  QTest::addColumn<QByteArray>("sameAs");
  auto shown = [](const char* name, const QByteArray& bytes, const QByteArray& sameAs = {}) {
    QTest::newRow(name) << bytes << QString() << sameAs;
  };
  auto refused = [](const char* name, const QByteArray& bytes, const char* reason) {
    QTest::newRow(name) << bytes << QString::fromUtf8(reason) << QByteArray();
  };
  auto changed = [](BitmapFile file, const std::function<void(BitmapFile&)>& change) {
    change(file);
    return file.bytes();
  };
  auto chopped = [](QByteArray bytes, int count) {
    bytes.chop(count);
    return bytes;
  };

  // Every depth, header size and row order that other programs write.
  for (int bits : {1, 4, 8, 16, 24, 32})
    shown(qPrintable(QStringLiteral("%1 bits").arg(bits)), plainBitmap(bits).bytes());
  shown("4 bits, 3 colours in the table", plainBitmap(4, 5, 40, 3).bytes());
  shown("8 bits, 200 colours in the table", plainBitmap(8, 5, 40, 200).bytes());
  shown("8 bits, 256 colours counted", changed(plainBitmap(8), [](BitmapFile& f) { f.coloursUsed = 256; }));
  shown("16 bits, 5-6-5 bit fields", changed(plainBitmap(16), [](BitmapFile& f) {
          f.compression = 3;
          f.masks = {0xF800, 0x07E0, 0x001F};
        }));
  shown("32 bits, bit fields with alpha in a 108-byte header",
        changed(plainBitmap(32, 5, 108), [](BitmapFile& f) {
          f.compression = 3;
          f.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        }));
  shown("12-byte core header, 1 bit", plainBitmap(1, 5, 12).bytes());
  shown("12-byte core header, 8 bits", plainBitmap(8, 5, 12).bytes());
  shown("12-byte core header, 24 bits", plainBitmap(24, 5, 12).bytes());
  shown("64-byte OS/2 header, 8 bits", plainBitmap(8, 5, 64).bytes());
  shown("108-byte header, 8 bits", plainBitmap(8, 5, 108).bytes());
  shown("108-byte header, 24 bits", plainBitmap(24, 5, 108).bytes());
  shown("124-byte header, 4 bits", plainBitmap(4, 5, 124).bytes());
  shown("124-byte header, 24 bits", plainBitmap(24, 5, 124).bytes());
  shown("top row first, 1 bit", plainBitmap(1, -5).bytes());
  shown("top row first, 8 bits", plainBitmap(8, -5).bytes());
  shown("top row first, 24 bits", plainBitmap(24, -5).bytes());
  shown("top row first, 16-bit fields", changed(plainBitmap(16, -5), [](BitmapFile& f) {
          f.compression = 3;
          f.masks = {0xF800, 0x07E0, 0x001F};
        }));
  shown("pixels after a gap, 24 bits", changed(plainBitmap(24), [](BitmapFile& f) { f.gap = 7; }));
  shown("pixels after a gap, 8 bits", changed(plainBitmap(8), [](BitmapFile& f) { f.gap = 3; }));
  shown("RLE8", rleBitmap(8, kRle8).bytes());
  shown("RLE8, 108-byte header", changed(rleBitmap(8, kRle8), [](BitmapFile& f) { f.headerSize = 108; }));
  shown("RLE8 after a gap", changed(rleBitmap(8, kRle8), [](BitmapFile& f) { f.gap = 5; }));
  shown("RLE4", rleBitmap(4, kRle4).bytes());
  shown("RLE8 skipping pixels: they have colour 0",
        rleBitmap(8, bytesOf({2, 1, 0, 2, 2, 1, 1, 3, 0, 0, 0, 1})).bytes(),
        rleBitmap(8, bytesOf({2, 1, 3, 0, 0, 0, 4, 0, 1, 3, 0, 0, 5, 0, 0, 0, 0, 1})).bytes());
  shown("RLE4 ending early: the rest has colour 0", rleBitmap(4, bytesOf({2, 0x12, 0, 0, 0, 1})).bytes(),
        rleBitmap(4, bytesOf({2, 0x12, 3, 0, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0, 0, 1})).bytes());

  // The header, field by field, at its bounds and one past them.
  const BitmapFile plain24 = plainBitmap(24);
  refused("empty file", {}, "空のファイルです");
  refused("not BM", "PK" + plain24.bytes().mid(2), "ビットマップではありません (先頭が BM ではありません)");
  refused("17 bytes", plain24.bytes().left(17),
          "ファイルが途中で切れています (ヘッダーが 17 バイトしかありません)");
  refused("header cut short by a byte", plain24.bytes().left(53),
          "ファイルが途中で切れています (ヘッダーに 54 バイト要りますが 53 バイトしかありません)");
  for (int size : {0, 11, 13, 39, 41, 52, 56, 63, 65, 107, 109, 123, 125}) {
    const QByteArray name = QByteArray::number(size) + "-byte header";
    QTest::newRow(name.constData())
        << changed(plain24, [&](BitmapFile& f) { f.headerSize = size; })
        << QStringLiteral("ビットマップのヘッダーの大きさに対応していません (%1)").arg(size) << QByteArray();
  }
  // The size bounds, each at the bound and one past it: a side, and all the pixels in a square and in
  // a picture as wide as a side may be. The largest picture at 32 bits still fits in a file.
  const int side = int(kMaxPictureSide), square = int(std::sqrt(double(kMaxPicturePixels)));
  const int widest = int(kMaxPicturePixels / side);
  auto sizeRow = [&](const char* what, qint32 width, qint32 height, const QString& reason,
                     const BitmapFile& file) {
    const QByteArray name =
        QByteArray(what) + " " + QByteArray::number(width) + " x " + QByteArray::number(height);
    QTest::newRow(name.constData()) << withHeight(file, width, height) << reason << QByteArray();
  };
  auto tooWide = [&](qint64 width) {
    return QStringLiteral("ビットマップの幅が大きすぎます (%1、%2 まで)").arg(width).arg(side);
  };
  auto tooHigh = [&](qint64 height) {
    return QStringLiteral("ビットマップの高さが大きすぎます (%1、%2 まで)").arg(height).arg(side);
  };
  auto tooMany = [&](qint64 width, qint64 height) {
    return QStringLiteral("ビットマップが大きすぎます (%1 × %2 画素、%3 画素まで)")
        .arg(width)
        .arg(height)
        .arg(kMaxPicturePixels);
  };
  sizeRow("width", 1, 2, {}, plain24);
  sizeRow("width", 0, 2, QStringLiteral("ビットマップの幅が正しくありません (0)"), plain24);
  sizeRow("width", -1, 2, QStringLiteral("ビットマップの幅が正しくありません (-1)"), plain24);
  sizeRow("width", side, 2, {}, plain24);
  sizeRow("width", side + 1, 2, tooWide(side + 1), plain24);
  sizeRow("width", INT32_MAX, 2, tooWide(INT32_MAX), plain24);
  sizeRow("height", 2, 1, {}, plain24);
  sizeRow("height", 2, 0, QStringLiteral("ビットマップの高さが正しくありません (0)"), plain24);
  sizeRow("height", 2, side, {}, plain24);
  sizeRow("height", 2, side + 1, tooHigh(side + 1), plain24);
  sizeRow("height", 2, -side, {}, plain24);
  sizeRow("height", 2, -side - 1, tooHigh(-side - 1), plain24);
  sizeRow("height", 2, INT32_MIN, QStringLiteral("ビットマップの高さが正しくありません (-2147483648)"),
          plain24);
  sizeRow("pixels", square, square, {}, plain24);
  sizeRow("pixels", square + 1, square, tooMany(square + 1, square), plain24);
  sizeRow("pixels", side, widest, {}, plain24);
  sizeRow("pixels", side, widest + 1, tooMany(side, widest + 1), plain24);
  sizeRow("pixels at 32 bits", square, square, {}, plainBitmap(32));
  BitmapFile roomy = plainBitmap(32, 5, 124);
  roomy.gap = 256 * 4;
  sizeRow("pixels at 32 bits, with a full colour table's room", square, square, {}, roomy);
  refused("0 planes", changed(plain24, [](BitmapFile& f) { f.planes = 0; }),
          "ビットマップの面の数が正しくありません (0)");
  refused("2 planes", changed(plain24, [](BitmapFile& f) { f.planes = 2; }),
          "ビットマップの面の数が正しくありません (2)");
  for (int bits : {0, 2, 7, 33}) {
    const QByteArray name = QByteArray::number(bits) + " bits a pixel";
    QTest::newRow(name.constData())
        << changed(plain24, [&](BitmapFile& f) { f.bits = bits; })
        << QStringLiteral("ビットマップの 1 画素のビット数が正しくありません (%1)").arg(bits) << QByteArray();
  }
  refused("bit fields at 24 bits", changed(plain24, [](BitmapFile& f) { f.compression = 3; }),
          "ビットマップの圧縮方式に対応していません (方式 3、24 ビット)");
  refused("RLE8 at 4 bits", changed(rleBitmap(4, kRle4), [](BitmapFile& f) { f.compression = 1; }),
          "ビットマップの圧縮方式に対応していません (方式 1、4 ビット)");
  refused("RLE4 at 8 bits", changed(rleBitmap(8, kRle8), [](BitmapFile& f) { f.compression = 2; }),
          "ビットマップの圧縮方式に対応していません (方式 2、8 ビット)");
  refused("compression 4", changed(plain24, [](BitmapFile& f) { f.compression = 4; }),
          "ビットマップの圧縮方式に対応していません (方式 4、24 ビット)");
  refused("257 colours counted", changed(plainBitmap(8), [](BitmapFile& f) { f.coloursUsed = 257; }),
          "ビットマップの色の数が多すぎます (257 色、256 色まで)");
  shown("pixels right after the colour table", plainBitmap(8).bytes());
  refused("pixels start inside the colour table",
          changed(plainBitmap(8), [](BitmapFile& f) { f.offsetShift = -1; }),
          "ビットマップの画素の位置が色の表に重なっています (1077 バイト目、色の表は 1078 バイト目まで)");
  refused("pixels start inside the bit masks",
          changed(plainBitmap(16),
                  [](BitmapFile& f) {
                    f.compression = 3;
                    f.masks = {0xF800, 0x07E0, 0x001F};
                    f.offsetShift = -1;
                  }),
          "ビットマップの画素の位置が色の表に重なっています (65 バイト目、色の表は 66 バイト目まで)");
  refused("pixels start inside the header", changed(plain24, [](BitmapFile& f) { f.offsetShift = -1; }),
          "ビットマップの画素の位置がヘッダーに重なっています (53 バイト目)");
  refused("pixels start at the end of the file", changed(plain24, [](BitmapFile& f) { f.offsetShift = 200; }),
          "ビットマップの画素の位置がファイルの外です (254 バイト目、ファイルは 254 バイト)");

  // Pixels cut short, in both row orders and both RLE kinds.
  refused("rows cut short by a byte", chopped(plain24.bytes(), 1),
          "ファイルが途中で切れています (画素まで 254 バイト要りますが 253 バイトしかありません)");
  refused("rows cut short by a byte, top row first", chopped(plainBitmap(24, -5).bytes(), 1),
          "ファイルが途中で切れています (画素まで 254 バイト要りますが 253 バイトしかありません)");
  refused("8-bit rows cut short by a byte", chopped(plainBitmap(8).bytes(), 1),
          "ファイルが途中で切れています (画素まで 1158 バイト要りますが 1157 バイトしかありません)");
  const char* const rleCut = "ファイルが途中で切れています (RLE の画素が終わりの印の前で切れています)";
  refused("RLE8 cut short in its written-out pixels", chopped(rleBitmap(8, kRle8).bytes(), 8), rleCut);
  refused("RLE8 cut short in a jump", rleBitmap(8, bytesOf({0, 2, 1})).bytes(), rleCut);
  refused("RLE8 without its end", chopped(rleBitmap(8, kRle8).bytes(), 2), rleCut);
  refused("RLE4 cut short in its written-out pixels", chopped(rleBitmap(4, kRle4).bytes(), 14), rleCut);
  refused("RLE4 without its end", chopped(rleBitmap(4, kRle4).bytes(), 2), rleCut);

  // Rows encoded to their padded width, as ImageMagick writes them: the pixels past the right edge (a
  // row of 5 pixels is padded to 8) are dropped, in every row, whether a run ends or starts there.
  shown("RLE8 runs into the padding",
        rleBitmap(8, bytesOf({8, 1, 0, 0, 4, 2, 4, 3, 0, 0, 5, 1, 3, 0, 0, 1})).bytes(),
        rleBitmap(8, bytesOf({5, 1, 0, 0, 4, 2, 1, 3, 0, 0, 5, 1, 0, 1})).bytes());
  shown("RLE4 runs into the padding", rleBitmap(4, bytesOf({8, 0x12, 0, 0, 6, 0x34, 2, 0x50, 0, 1})).bytes(),
        rleBitmap(4, bytesOf({5, 0x12, 0, 0, 5, 0x34, 0, 0, 5, 0, 0, 1})).bytes());
  refused("RLE8 runs past the padding of the top row",
          rleBitmap(8, bytesOf({0, 0, 0, 0, 5, 1, 3, 2, 1, 3, 0, 1})).bytes(),
          "RLE の画素が下から 3 行目の右端を越えています");
  refused("RLE8 run in the padding above the top row",
          rleBitmap(8, bytesOf({0, 0, 0, 0, 0, 0, 3, 1, 0, 1})).bytes(),
          "RLE の画素がビットマップの一番上の行を越えています");
  refused("RLE8 written-out pixels into the padding",
          rleBitmap(8, bytesOf({0, 6, 1, 1, 1, 1, 1, 1, 0, 1})).bytes(),
          "RLE の画素が下から 1 行目の右端を越えています");
  refused("RLE4 run past the padding", rleBitmap(4, bytesOf({0, 0, 9, 0x12, 0, 1})).bytes(),
          "RLE の画素が下から 2 行目の右端を越えています");

  // RLE streams that leave the picture.
  refused("RLE8 run past the padding of a row", rleBitmap(8, bytesOf({9, 1, 0, 1})).bytes(),
          "RLE の画素が下から 1 行目の右端を越えています");
  refused("RLE8 runs past the padding of the second row",
          rleBitmap(8, bytesOf({0, 0, 3, 1, 6, 1, 0, 1})).bytes(),
          "RLE の画素が下から 2 行目の右端を越えています");
  refused("RLE8 written-out pixels past the end of a row",
          rleBitmap(8, bytesOf({2, 1, 0, 4, 1, 1, 1, 1, 0, 1})).bytes(),
          "RLE の画素が下から 1 行目の右端を越えています");
  refused("RLE4 run past the padding of a row", rleBitmap(4, bytesOf({9, 0x12, 0, 1})).bytes(),
          "RLE の画素が下から 1 行目の右端を越えています");
  refused("RLE8 run above the top row", rleBitmap(8, bytesOf({0, 0, 0, 0, 0, 0, 1, 1, 0, 1})).bytes(),
          "RLE の画素がビットマップの一番上の行を越えています");
  refused("RLE8 end of line above the top row", rleBitmap(8, bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 1})).bytes(),
          "RLE の画素がビットマップの一番上の行を越えています");
  shown("RLE8 jump to the last column", rleBitmap(8, bytesOf({0, 2, 4, 2, 1, 3, 0, 1})).bytes(),
        rleBitmap(8, bytesOf({5, 0, 0, 0, 5, 0, 0, 0, 4, 0, 1, 3, 0, 1})).bytes());
  refused("RLE8 jump to the right edge", rleBitmap(8, bytesOf({0, 2, 5, 0, 0, 1})).bytes(),
          "RLE の飛び先がビットマップの外です (右へ 5、上へ 0)");
  refused("RLE8 jump up from the right edge", rleBitmap(8, bytesOf({5, 1, 0, 2, 0, 1, 0, 1})).bytes(),
          "RLE の飛び先がビットマップの外です (右へ 0、上へ 1)");
  refused("RLE8 jump past the right edge", rleBitmap(8, bytesOf({0, 2, 6, 0, 0, 1})).bytes(),
          "RLE の飛び先がビットマップの外です (右へ 6、上へ 0)");
  refused("RLE8 jump past the top", rleBitmap(8, bytesOf({0, 2, 0, 3, 0, 1})).bytes(),
          "RLE の飛び先がビットマップの外です (右へ 0、上へ 3)");
  refused("RLE8, top row first", changed(rleBitmap(8, kRle8), [](BitmapFile& f) { f.height = -3; }),
          "RLE で圧縮したビットマップは下の行から書くものです (高さ -3)");
  refused("RLE4, top row first", changed(rleBitmap(4, kRle4), [](BitmapFile& f) { f.height = -3; }),
          "RLE で圧縮したビットマップは下の行から書くものです (高さ -3)");

  // Colours past the table.
  auto pixel0 = [&](BitmapFile file, char value) {
    file.pixels[0] = value;
    return file.bytes();
  };
  shown("8 bits, the table's last colour", pixel0(plainBitmap(8, 5, 40, 4), 3));
  refused("8 bits, a colour past the table", pixel0(plainBitmap(8, 5, 40, 4), 4),
          "ビットマップの画素が色の表にない色を指しています (4 番、色の表は 4 色)");
  refused("4 bits, a colour past the table", pixel0(plainBitmap(4, 5, 40, 3), 0x30),
          "ビットマップの画素が色の表にない色を指しています (3 番、色の表は 3 色)");
  refused("1 bit, a colour past the table", pixel0(plainBitmap(1, 5, 40, 1), char(0x80)),
          "ビットマップの画素が色の表にない色を指しています (1 番、色の表は 1 色)");
  refused("RLE8 run of a colour past the table", rleBitmap(8, bytesOf({2, 4, 0, 1})).bytes(),
          "ビットマップの画素が色の表にない色を指しています (4 番、色の表は 4 色)");
  refused("RLE8 written-out colour past the table", rleBitmap(8, bytesOf({0, 3, 1, 2, 9, 0, 0, 1})).bytes(),
          "ビットマップの画素が色の表にない色を指しています (9 番、色の表は 4 色)");
  refused("RLE4 run of a colour past the table",
          changed(rleBitmap(4, bytesOf({2, 0x1C, 0, 1})),
                  [](BitmapFile& f) {
                    f.colours = palette(12);
                    f.coloursUsed = 12;
                  }),
          "ビットマップの画素が色の表にない色を指しています (12 番、色の表は 12 色)");

  // The colour check looks at every pixel place of a byte, and not at the padding after the last pixel.
  for (int bits : {1, 4}) {
    const int colours = bits == 1 ? 1 : 3, bad = (1 << bits) - 1;
    for (int x : {0, 1, 2, 3, 4, 5, 6, 7, 12}) {
      if (x >= 8 / bits && x != 12) continue;
      BitmapFile file = plainBitmap(bits, 5, 40, colours);
      file.pixels = plainRows(13, 5, bits, [&](int px, int py) {
        return px == x && py == 4 ? quint32(bad) : patternValue(bits, colours, px, py);
      });
      const QByteArray name =
          QByteArray::number(bits) + " bit, a colour past the table at x = " + QByteArray::number(x);
      QTest::newRow(name.constData()) << file.bytes() << colourPast(bad, colours) << QByteArray();
    }
    BitmapFile padded = plainBitmap(bits, 5, 40, colours);
    padded.pixels[13 * bits / 8] =
        char(quint8(padded.pixels[13 * bits / 8]) | (bad << (8 - bits - 13 * bits % 8)));
    shown(qPrintable(QStringLiteral("%1 bit, any value in the padding").arg(bits)), padded.bytes());
  }

  // A table longer than the depth can name: the extra colours go unused, and Qt prints nothing.
  shown("1 bit, 3 colours in the table", plainBitmap(1, 5, 40, 3).bytes());
  shown("1 bit, 256 colours in the table", changed(plainBitmap(1), [](BitmapFile& f) {
          f.colours = palette(256);
          f.coloursUsed = 256;
        }));
  shown("4 bits, 256 colours in the table", changed(plainBitmap(4), [](BitmapFile& f) {
          f.colours = palette(256);
          f.coloursUsed = 256;
        }));
  shown("RLE4, 40 colours in the table", changed(rleBitmap(4, kRle4), [](BitmapFile& f) {
          f.colours = palette(40);
          f.coloursUsed = 40;
        }));

  // Bit fields: a mask for each colour, each one run of at most 8 bits inside the pixel, none
  // sharing a bit with another.
  auto masked = [&](int bits, qint64 headerSize, QList<quint32> masks) {
    return changed(plainBitmap(bits, 5, headerSize), [&](BitmapFile& f) {
      f.compression = 3;
      f.masks = masks;
    });
  };
  shown("16 bits, 5-5-5 bit fields", masked(16, 40, {0x7C00, 0x03E0, 0x001F}));
  shown("16 bits, 4-4-4-4 bit fields with alpha", masked(16, 108, {0x0F00, 0x00F0, 0x000F, 0xF000}));
  shown("32 bits, bit fields with the colours in another order", masked(32, 40, {0xFF, 0xFF00, 0xFF0000}));
  shown("32 bits, 124-byte header, no alpha", masked(32, 124, {0xFF0000, 0xFF00, 0xFF, 0}));
  const struct {
    const char* name;
    int bits;
    qint64 headerSize;
    QList<quint32> masks;
    const char* reason;
  } maskRows[] = {
      {"no red mask", 16, 40, {0, 0x03E0, 0x001F}, "ビットマップの赤のマスクがありません (0)"},
      {"no blue mask", 32, 108, {0xFF0000, 0xFF00, 0, 0}, "ビットマップの青のマスクがありません (0)"},
      {"a mask of all 32 bits at 16 bits",
       16,
       40,
       {0xFFFFFFFF, 0x07E0, 0x001F},
       "ビットマップの赤のマスクが 16 ビットの画素からはみ出しています (0xffffffff)"},
      {"a mask of all 32 bits at 32 bits",
       32,
       40,
       {0xFF0000, 0xFFFFFFFF, 0xFF},
       "ビットマップの緑のマスクが 8 ビットを超えています (0xffffffff)"},
      {"an alpha mask of all 32 bits",
       32,
       124,
       {0xFF0000, 0xFF00, 0xFF, 0xFFFFFFFF},
       "ビットマップのアルファのマスクが 8 ビットを超えています (0xffffffff)"},
      {"a mask with a gap",
       16,
       40,
       {0xF800, 0x07E0, 0x0015},
       "ビットマップの青のマスクのビットが続いていません (0x15)"},
      {"a mask of 9 bits",
       32,
       40,
       {0x1FF0000, 0xFF00, 0xFF},
       "ビットマップの赤のマスクが 8 ビットを超えています (0x1ff0000)"},
      {"masks that overlap",
       16,
       40,
       {0xF800, 0x0FE0, 0x001F},
       "ビットマップの赤と緑のマスクが重なっています (0xf800、0xfe0)"},
      {"a mask past 16 bits",
       16,
       40,
       {0x1F0000, 0x07E0, 0x001F},
       "ビットマップの赤のマスクが 16 ビットの画素からはみ出しています (0x1f0000)"},
  };
  for (const auto& row : maskRows) refused(row.name, masked(row.bits, row.headerSize, row.masks), row.reason);
  refused("bit fields in an OS/2 header", masked(16, 64, {0xF800, 0x07E0, 0x001F}),
          "ビットマップの圧縮方式に対応していません (方式 3、16 ビット)");

  // Every command of an RLE stream cut short at each of its bytes: a run, an end of line, a jump and
  // its two bytes, written-out pixels and the byte that pads them, the end of the bitmap.
  const QByteArray rle8Commands = bytesOf({0, 2, 1, 0, 0, 3, 1, 2, 3, 0, 1, 2, 0, 0,  //
                                           5, 1, 0, 0, 0, 2, 2, 0, 3, 3, 0, 1});
  const QByteArray rle4Commands =
      bytesOf({0, 2, 1,    0,    0,    3, 0x12, 0x30, 1, 0x40, 0, 0,  //
               0, 5, 0x12, 0x34, 0x50, 0, 0,    0,    0, 2,    2, 0, 3, 0x56, 0, 1});
  shown("RLE8 with every command", rleBitmap(8, rle8Commands).bytes(),
        rleBitmap(8, bytesOf({1, 0, 0, 3, 1, 2, 3, 0, 1, 2, 0, 0, 5, 1, 0, 0, 2, 0, 3, 3, 0, 1})).bytes());
  shown("RLE4 with every command", rleBitmap(4, rle4Commands).bytes(),
        rleBitmap(4, bytesOf({1, 0, 0, 3,    0x12, 0x30, 1, 0x40, 0, 0, 0, 5, 0x12, 0x34, 0x50, 0, 0, 0,  //
                              2, 0, 3, 0x56, 0,    1}))
            .bytes());
  for (int bits : {8, 4}) {
    const QByteArray stream = bits == 8 ? rle8Commands : rle4Commands;
    for (qsizetype cut = 1; cut < stream.size(); ++cut) {
      const QByteArray name =
          "RLE" + QByteArray::number(bits) + " cut after " + QByteArray::number(cut) + " bytes";
      refused(name.constData(), rleBitmap(bits, stream.left(cut)).bytes(), rleCut);
    }
  }

  // The file's size.
  const qint64 bound = kMaxFileBytes;
  shown("a file at the bound",
        changed(plain24, [&](BitmapFile& f) { f.gap = bound - plain24.bytes().size(); }));
  QTest::newRow("a file a byte past the bound")
      << changed(plain24, [&](BitmapFile& f) { f.gap = bound + 1 - plain24.bytes().size(); })
      << QStringLiteral("ファイルが大きすぎます (%1 バイト)").arg(bound + 1) << QByteArray();
}

void Pictures::bitmapFiles() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, reason);
  QFETCH(QByteArray, sameAs);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("frame.bmp"));
  QVERIFY(rewrite(path, bytes));
  PictureRead read;
  const QStringList messages = qtMessagesOf([&] { read = readPictureFile(path); });
  COMPARE_TEXT(read.problem, reason);
  QCOMPARE(messages, QStringList());
  if (!reason.isEmpty()) {
    QVERIFY(read.picture.isNull());
    return;
  }
  // Qt warns of what it reads here (extra colours among them): only the game's read must be quiet.
  QImage qt;
  qtMessagesOf([&] { qt = QImage::fromData(sameAs.isEmpty() ? bytes : sameAs, "bmp"); });
  QVERIFY(!qt.isNull());
  QCOMPARE(read.picture.convertToFormat(QImage::Format_ARGB32), qt.convertToFormat(QImage::Format_ARGB32));
}

void Pictures::damagedFileOrFolder_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("where");       // kFile, kDataFolder or kGameFolder: what the damage is done to
  QTest::addColumn<QString>("reason");  // %1: the damaged folder

  const char* const cut =
      "ファイルが途中で切れています (画素まで 19766 バイト要りますが 80 バイトしかありません)";
  const struct {
    const char* name;
    Damage kind;
    int where;
    const char* reason;
  } rows[] = {
      {"missing file", kMissing, kFile, "ファイルがありません"},
      {"empty file", kEmpty, kFile, "空のファイルです"},
      {"not a bitmap", kNotABitmap, kFile, "ビットマップではありません (先頭が BM ではありません)"},
      {"cut short after its header", kCutShort, kFile, cut},
      {"height -2^31", kHeightMinimum, kFile, "ビットマップの高さが正しくありません (-2147483648)"},
      {"height 2^31-1", kHeightMaximum, kFile, "ビットマップの高さが大きすぎます (2147483647、{side} まで)"},
      {"width 2^31-1", kWidthMaximum, kFile, "ビットマップの幅が大きすぎます (2147483647、{side} まで)"},
      {"negative width", kWidthNegative, kFile, "ビットマップの幅が正しくありません (-85)"},
      {"zero bit count", kBitsZero, kFile, "ビットマップの 1 画素のビット数が正しくありません (0)"},
      {"unknown bit count", kBitsUnknown, kFile, "ビットマップの 1 画素のビット数が正しくありません (7)"},
      {"pixel offset past the end", kOffsetPastTheEnd, kFile,
       "ビットマップの画素の位置がファイルの外です (4294967295 バイト目、ファイルは 19766 バイト)"},
      {"unknown compression", kCompressionUnknown, kFile,
       "ビットマップの圧縮方式に対応していません (方式 9、24 ビット)"},
      {"RLE8 cut short", kRle8CutShort, kFile,
       "ファイルが途中で切れています (RLE の画素が終わりの印の前で切れています)"},
      {"RLE8 run past the end of its row", kRleOverrun, kFile,
       "RLE の画素が下から 1 行目の右端を越えています"},
      {"permission denied", kUnreadable, kFile, "ファイルを読む権限がありません"},
      {"a folder in place of the file", kFolderInPlace, kFile, "ファイルではなくフォルダーです"},
      {"a named pipe in place of the file", kNamedPipe, kFile, "普通のファイルではありません"},
      {"symlink loop", kSymlinkLoop, kFile, "%1 はシンボリックリンクが輪になっていて辿れません"},
      {"data folder is a file", kFolderIsAFile, kDataFolder, "%1 はフォルダーではなくファイルです"},
      {"data folder is a symlink loop", kFolderSymlinkLoop, kDataFolder,
       "%1 はシンボリックリンクが輪になっていて辿れません"},
      {"data folder may not be entered", kFolderNotSearchable, kDataFolder,
       "フォルダー %1 に入る権限がありません"},
      {"data folder missing", kFolderMissing, kDataFolder, "フォルダー %1 がありません"},
      {"game folder is a file", kFolderIsAFile, kGameFolder, "%1 はフォルダーではなくファイルです"},
      {"game folder is a symlink loop", kFolderSymlinkLoop, kGameFolder,
       "%1 はシンボリックリンクが輪になっていて辿れません"},
      {"game folder may not be entered", kFolderNotSearchable, kGameFolder,
       "フォルダー %1 に入る権限がありません"},
      {"game folder missing", kFolderMissing, kGameFolder, "フォルダー %1 がありません"},
  };
  for (const auto& row : rows)
    QTest::newRow(row.name)
        << int(row.kind) << row.where
        << QString::fromUtf8(row.reason).replace(QStringLiteral("{side}"), QString::number(kMaxPictureSide));
}

// At start-up: one critical box with exactly the file and its reason (or the folder, once), the same on
// standard error with the whole path, and exit status 1. During play, when a tick loads the file: the
// error box names the file's path and the same reason, and the program ends with status 1.
void Pictures::damagedFileOrFolder() {
  QFETCH(int, kind);
  QFETCH(int, where);
  QFETCH(QString, reason);

  const ScratchFolder dir;  // nobody, whom the checks of modes run as, may enter it too
  QVERIFY2(
      dir.isValid() && ScratchFolder::everyoneReaches(dir.path()),
      qPrintable(
          QStringLiteral("no folder that every user can reach for the game folders: %1").arg(dir.path())));
  // Each of the two runs, at start-up and during play, in a game folder of its own.
  struct Paths {
    QString game, data, path, folder, reason;
  };
  auto paths = [&](const QString& run) {
    Paths p;
    p.game = dir.filePath(run);
    p.data = p.game + QStringLiteral("/data");
    p.path = p.data + QLatin1Char('/') + kFrame;
    p.folder = where == kGameFolder ? p.game : p.data;
    p.reason = where != kFile ? reason.arg(p.folder) : kind == kSymlinkLoop ? reason.arg(p.path) : reason;
    return p;
  };
  auto restoreModes = [](const Paths& p) {
    for (const QString& f : {p.game, p.data}) ::chmod(QFile::encodeName(f).constData(), 0755);
  };

  // At start-up.
  const Paths start = paths(QStringLiteral("start"));
  QVERIFY(copyDataInto(start.game));
  QVERIFY(damage(Damage(kind), start.folder, start.path));
  GameHarness h(start.game);
  QString log;
  // The file that takes standard error is made before the identity changes: it goes in TMPDIR.
  log = standardErrorOf([&] { withModesBiting([&] { h.start(); }); });
  restoreModes(start);

  QCOMPARE(h.boxes.shown.size(), 1);
  QCOMPARE(h.boxes.shown[0].style, kMsgCritical);
  if (where == kFile) {
    const QString head = QStringLiteral("絵のフォルダー %1 に読めない絵が 1 枚あります。").arg(start.data);
    COMPARE_TEXT(h.boxes.shown[0].prompt,
                 head + QStringLiteral("\n\n") + kFrame + QStringLiteral(": ") + start.reason);
    COMPARE_TEXT(log, QStringLiteral("カサリンド: ") + head + QLatin1Char('\n') +
                          pictureFailure(start.path, start.reason) + QLatin1Char('\n'));
  } else {
    const QString box =
        QStringLiteral("絵のフォルダーを使えません: %1\n理由: %2").arg(start.data, start.reason);
    COMPARE_TEXT(h.boxes.shown[0].prompt, box);
    COMPARE_TEXT(log, QStringLiteral("カサリンド: ") + box + QLatin1Char('\n'));
  }
  QVERIFY(!h.f().isLoaded());
  QCOMPARE(h.end.exitCode(), 1);

  // During play, walking right: the tick after gokiw1 loads gokiw2.
  const Paths play = paths(QStringLiteral("play"));
  QVERIFY(copyDataInto(play.game));
  GameHarness p(play.game);
  p.start();
  QVERIFY(p.click(p.f().IDMstop));
  QVERIFY(p.click(p.f().cmd右));
  p.advance(100);
  QCOMPARE(p.f().imgゴキブリ->Picture(), builtFrame(QStringLiteral("gokiw1.bmp")));
  QVERIFY(damage(Damage(kind), play.folder, play.path));
  withModesBiting([&] { p.advance(100); });
  restoreModes(play);

  QCOMPARE(p.boxes.prompts().size(), 2);
  QCOMPARE(p.boxes.shown[1].style, kMsgCritical);
  COMPARE_TEXT(p.boxes.shown[1].prompt, pictureFailure(play.path, play.reason));
  QVERIFY(!p.f().isLoaded());
  QVERIFY(p.end.ended());
  QCOMPARE(p.end.exitCode(), 1);
}

// A negative height is a bitmap stored top row first: the same picture, not an error.
void Pictures::topDownRowsAreAPicture() {
  CopiedData dir;
  QVERIFY(dir.copied());
  const QString path = dir.frame(kFrame);
  QByteArray bytes = contents(path);
  const qsizetype offset = qsizetype(quint8(bytes[10])), stride = (85 * 3 + 3) / 4 * 4;
  QByteArray rows = bytes.mid(offset);
  for (int row = 0; row < 77; ++row)
    bytes.replace(offset + row * stride, stride, rows.mid((76 - row) * stride, stride));
  bytes.replace(22, 4, little32(quint32(-77)));
  QVERIFY(rewrite(path, bytes));

  const PictureRead read = readPictureFile(path);
  QCOMPARE(read.problem, QString());
  const QImage picture = read.picture;
  QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
           builtFrame(kFrame).convertToFormat(QImage::Format_RGB32));
}

// With every frame missing the box names the folder, the first few files and how many more; it fits
// a small screen. Standard error lists them all with their paths.
void Pictures::startupBoxNamesAFewProblemsAndStandardErrorAll() {
  QTemporaryDir dir;
  QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
  GameHarness h(dir.path());
  const QString log = standardErrorOf([&] { h.start(); });

  QCOMPARE(h.boxes.shown.size(), 1);
  const QString box = h.boxes.shown[0].prompt;
  QVERIFY2(box.contains(dir.filePath(QStringLiteral("data"))), qPrintable(box));
  QVERIFY2(box.contains(QStringLiteral("ほか %1 件").arg(kFramePictureCount - Kasarindo::kProblemsInBox)),
           qPrintable(box));
  QCOMPARE(box.split(QLatin1Char('\n')).size(), Kasarindo::kProblemsInBox + 3);
  QCOMPARE(box.count(QStringLiteral(".bmp: ファイルがありません")), Kasarindo::kProblemsInBox);
  QCOMPARE(log.count(QStringLiteral("画像を読み込めません: ") + dir.filePath(QStringLiteral("data/"))),
           kFramePictureCount);

  // The box as the game shows it.
  QMessageBox shown(QMessageBox::Critical, QStringLiteral("カサリンド"), box, QMessageBox::Ok);
  shown.show();
  QVERIFY2(shown.width() <= 640 && shown.height() <= 480,
           qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
}

void Pictures::startupCheckAtItsBounds_data() {
  QTest::addColumn<int>("bad");
  QTest::newRow("none") << 0;
  QTest::newRow("one") << 1;
  QTest::newRow("all the box lists") << int(Kasarindo::kProblemsInBox);
  QTest::newRow("one more") << int(Kasarindo::kProblemsInBox + 1);
  QTest::newRow("every frame") << kFramePictureCount;
}

// The last `bad` frames of the catalogue are missing, in a game folder deep down a long path. The box
// names the folder, the count and the first few files in catalogue order, then how many more;
// standard error names every one by its whole path. Shown as the game shows it, the box fits a screen
// 768 pixels high, with room for a title bar and a panel.
void Pictures::startupCheckAtItsBounds() {
  QFETCH(int, bad);
  QTemporaryDir dir;
  QString game = dir.path();
  for (int depth = 0; depth < 4; ++depth) game += QStringLiteral("/とても深いところにあるゲームのフォルダー");
  QVERIFY(copyDataInto(game));
  const QString data = game + QStringLiteral("/data");
  const QStringList files = listedFrameFiles();
  const QStringList missing = files.mid(files.size() - bad);
  for (const QString& file : missing) QVERIFY(QFile::remove(data + QLatin1Char('/') + file));

  GameHarness h(game);
  const QString log = standardErrorOf([&] { h.start(); });
  if (bad == 0) {
    COMPARE_TEXT(h.boxes.prompts().join(QLatin1Char('\n')),
                 QStringLiteral("殺虫剤から逃げつつチーズまで目指しましょう"));
    QVERIFY(h.f().Visible());
    COMPARE_TEXT(log, QString());
    return;
  }
  const QString head = QStringLiteral("絵のフォルダー %1 に読めない絵が %2 枚あります。").arg(data).arg(bad);
  QStringList listed, logged;
  for (const QString& file : missing) {
    if (listed.size() < Kasarindo::kProblemsInBox) listed << file + QStringLiteral(": ファイルがありません");
    logged << pictureFailure(data + QLatin1Char('/') + file, QStringLiteral("ファイルがありません"));
  }
  if (bad > Kasarindo::kProblemsInBox)
    listed << QStringLiteral("ほか %1 件").arg(bad - Kasarindo::kProblemsInBox);
  QCOMPARE(h.boxes.prompts().size(), 1);
  COMPARE_TEXT(h.boxes.prompts()[0], head + QStringLiteral("\n\n") + listed.join(QLatin1Char('\n')));
  QCOMPARE(h.boxes.shown[0].style, kMsgCritical);
  COMPARE_TEXT(log, QStringLiteral("カサリンド: ") + head + QLatin1Char('\n') +
                        logged.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  QVERIFY(!h.f().isLoaded());
  QCOMPARE(h.end.exitCode(), 1);

  // In the desktop's usual font size, 16 pixels, rather than the offscreen platform's smaller one.
  const QFont font = QApplication::font();
  QFont desktop = font;
  desktop.setPixelSize(16);
  QApplication::setFont(desktop);
  QtMessageBoxes boxes(QStringLiteral("カサリンド"), QIcon());
  QSize size;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    size = box->frameGeometry().size();
    box->close();
  });
  boxes.show(h.boxes.shown[0].prompt, kMsgCritical);
  QApplication::setFont(font);
  QVERIFY2(size.isValid() && size.height() <= 768 - 60 && size.width() <= 1024,
           qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
}

// A frame file replaced whole between two ticks (a new copy written beside it and renamed over it):
// the next tick shows the new picture, and nothing goes wrong.
void Pictures::frameReplacedByRenameDuringPlayShowsTheNewPicture() {
  CopiedData dir;
  QVERIFY(dir.copied());
  GameHarness h(dir.path());
  h.start();
  QVERIFY(h.click(h.f().IDMstop));
  QVERIFY(h.click(h.f().cmd右));
  h.advance(100);
  QCOMPARE(h.f().imgゴキブリ->Picture(), builtFrame(QStringLiteral("gokiw1.bmp")));

  const QString path = dir.frame(kFrame);
  QVERIFY(rewrite(path + QStringLiteral(".new"), contents(kBuiltData + QStringLiteral("/goki1.bmp"))));
  QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                   QFile::encodeName(path).constData()) == 0);
  h.advance(100);
  QCOMPARE(h.f().imgゴキブリ->Picture(), builtFrame(QStringLiteral("goki1.bmp")));
  QCOMPARE(h.boxes.shown.size(), 1);
  QVERIFY(!h.end.ended());
}

// A frame lost while the first quit question is open: the error box comes, the three questions that
// were still to come are never asked, and the program ends with status 1.
void Pictures::frameErrorWhileAQuitBoxIsOpenEndsTheQuestions() {
  CopiedData dir;
  QVERIFY(dir.copied());
  GameHarness h(dir.path());
  h.start();
  QVERIFY(h.click(h.f().IDMstop));
  QVERIFY(h.click(h.f().cmd右));
  h.boxes.script.push_back({kIdOk, [&] {
                              QFile::remove(dir.frame(QStringLiteral("gokiw1.bmp")));
                              h.advance(100);
                            }});
  for (int i = 0; i < 3; ++i) h.boxes.script.push_back({kIdOk, {}});
  QVERIFY(h.click(h.f().cmdEnd));

  QCOMPARE(h.boxes.prompts().size(), 3);
  QCOMPARE(h.boxes.shown[1].prompt, QStringLiteral("やめる？"));
  QCOMPARE(h.boxes.shown[2].style, kMsgCritical);
  QVERIFY2(h.boxes.shown[2].prompt.contains(QStringLiteral("gokiw1.bmp")),
           qPrintable(h.boxes.shown[2].prompt));
  QCOMPARE(h.end.exitCode(), 1);
}

// The same with real boxes: when the error box shows, the quit box is gone, and the handler that
// waited in it asks nothing more.
void Pictures::frameErrorClosesTheOpenQuitBoxFirst() {
  CopiedData dir;
  QVERIFY(dir.copied());
  ManualClock clock;
  QtMessageBoxes boxes(QStringLiteral("カサリンド"), QIcon());
  Forms forms(clock, boxes, ScreenView::make, dir.path(), QStringLiteral("カサリンド"));
  ProgramEnd end(forms);
  Kasarindo game(forms);

  QStringList seen;  // the text of each box that showed, and what else was on screen then
  auto visibleBoxes = [] {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) ++count;
    return count;
  };
  // Answers the box that is open once the event loop next runs, after `whileOpen`. An answer that comes
  // while the box it was asked from is still in its `whileOpen` (the event loop runs between two passes
  // of the timers there too) waits for the next box.
  QMessageBox* answering = nullptr;
  std::function<void(bool, std::function<void()>)> answer = [&](bool ok, std::function<void()> whileOpen) {
    QTimer::singleShot(0, [&, ok, whileOpen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box && box == answering) {
        answer(ok, whileOpen);
        return;
      }
      if (!box) {
        seen << QStringLiteral("no box");
        return;
      }
      seen << QStringLiteral("%1 (%2 shown)").arg(box->text()).arg(visibleBoxes());
      answering = box;
      if (whileOpen) whileOpen();
      answering = nullptr;
      if (box->isVisible()) ok ? box->accept() : box->reject();
    });
  };

  answer(true, {});
  game.start();
  QVERIFY(game.form1.Visible());
  forms.dispatch([&] { game.form1.IDMstop->click(); });
  forms.dispatch([&] { game.form1.cmd右->click(); });
  answer(true, [&] {
    QFile::remove(dir.frame(QStringLiteral("gokiw1.bmp")));
    answer(true, {});  // the error box
    clock.advance(100);
  });
  forms.dispatch([&] { game.form1.cmdEnd->click(); });

  QCOMPARE(seen.size(), 3);
  QVERIFY2(seen[0].startsWith(QStringLiteral("殺虫剤から")), qPrintable(seen[0]));
  QCOMPARE(seen[1], QStringLiteral("やめる？ (1 shown)"));
  QVERIFY2(seen[2].contains(QStringLiteral("gokiw1.bmp")) && seen[2].endsWith(QStringLiteral("(1 shown)")),
           qPrintable(seen[2]));
  QCOMPARE(visibleBoxes(), 0);
  QVERIFY(end.ended());
  QCOMPARE(end.exitCode(), 1);
}

QTEST_MAIN(Pictures)
#include "tst_pictures.moc"
