/*
 * For each of the two Japanese face names the layouts use, registers the IPA font first and Noto
 * CJK second as substitutes.
 */
#include "platform/Fonts.h"

#include <QFont>
#include <QStringList>

void substituteLayoutFonts() {
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"),
                             QStringList{QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")});
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                             QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
}
