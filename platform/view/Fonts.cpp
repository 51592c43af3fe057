#include "platform/view/Fonts.h"

#include <QFont>
#include <QRawFont>
#include <QtEndian>
#include <cstdio>

namespace {

// A Windows face of the layouts, the IPA face drawn in its place, and what else will do.
struct StandIn {
  const char* layoutFace;
  const char* face;
  const char* package;
  const char* fallback;
};

const StandIn kStandIns[] = {
    {"ＭＳ Ｐ明朝", "IPAPMincho", "fonts-ipafont-mincho", "Noto Serif CJK JP"},
    {"ＭＳ Ｐゴシック", "IPAPGothic", "fonts-ipafont-gothic", "Noto Sans CJK JP"},
};

}  // namespace

void substituteLayoutFonts() {
  for (const StandIn& standIn : kStandIns)
    QFont::insertSubstitutions(
        QString::fromUtf8(standIn.layoutFace),
        QStringList{QString::fromUtf8(standIn.face), QString::fromUtf8(standIn.fallback)});
}

namespace {

// The family names (name ids 1 and 16) of a font's 'name' table, in every language it has them. Names
// of the Windows and Unicode platforms are UTF-16 big-endian, those of the Macintosh platform single
// bytes; records that do not lie inside the table are skipped.
QStringList familyNamesOf(const QByteArray& table) {
  const auto u16 = [&table](qsizetype at) {
    return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : -1;
  };
  QStringList names;
  const int count = u16(2);
  const int strings = u16(4);
  if (count < 0 || strings < 0) return names;
  for (int record = 0; record < count; ++record) {
    const qsizetype at = 6 + 12 * qsizetype(record);
    const int platform = u16(at);
    const int nameId = u16(at + 6);
    const int length = u16(at + 8);
    const int offset = u16(at + 10);
    if (length < 0 || offset < 0 || (nameId != 1 && nameId != 16)) continue;
    const qsizetype start = qsizetype(strings) + offset;
    if (start + length > table.size()) continue;
    const QByteArray bytes = table.mid(start, length);
    QString name;
    if (platform == 1) {
      name = QString::fromLatin1(bytes);
    } else {
      for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        name += QChar(qFromBigEndian<quint16>(bytes.constData() + i));
    }
    if (!name.isEmpty() && !names.contains(name)) names += name;
  }
  return names;
}

}  // namespace

QStringList drawnFaceNames(const QString& family) {
  QFont font(family);
  font.setPixelSize(16);
  return familyNamesOf(QRawFont::fromFont(font).fontTable("name"));
}

QString missingFontNotice(const std::function<QStringList(const QString& family)>& namesOfDrawnFace) {
  QString notice;
  for (const StandIn& standIn : kStandIns) {
    const QString face = QString::fromUtf8(standIn.face);
    if (namesOfDrawnFace(face).contains(face, Qt::CaseInsensitive)) continue;
    notice +=
        QStringLiteral(
            "カサリンド: フォント %1 がないので、文字が違う形や□で出ることがあります (%2 を入れてください) / "
            "Kasarindo: the font %1 is missing, so text may show in another face or as boxes (install %2)\n")
            .arg(face, QString::fromUtf8(standIn.package));
  }
  return notice;
}

void reportMissingFonts() {
  const QString notice = missingFontNotice(drawnFaceNames);
  if (!notice.isEmpty()) std::fputs(notice.toUtf8().constData(), stderr);
}
