#include "platform/view/Fonts.h"

#include <QFont>
#include <QFontDatabase>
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

QString missingFontNotice(const QStringList& families) {
  QString notice;
  for (const StandIn& standIn : kStandIns) {
    const QString face = QString::fromUtf8(standIn.face);
    if (families.contains(face, Qt::CaseInsensitive)) continue;
    notice +=
        QStringLiteral(
            "カサリンド: フォント %1 がないので、文字が違う形や□で出ることがあります (%2 を入れてください) / "
            "Kasarindo: the font %1 is missing, so text may show in another face or as boxes (install %2)\n")
            .arg(face, QString::fromUtf8(standIn.package));
  }
  return notice;
}

void reportMissingFonts() {
  const QString notice = missingFontNotice(QFontDatabase::families());
  if (!notice.isEmpty()) std::fputs(notice.toUtf8().constData(), stderr);
}
