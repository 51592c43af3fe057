#include <QtTest>

#include "platform/view/Fonts.h"

using FaceNames = QMap<QString, QStringList>;
Q_DECLARE_METATYPE(FaceNames)

// The notice at start-up when the faces that stand in for the layouts' fonts are not the faces text is
// drawn with. The locales that rename the faces are tried on the real executable by font_notice.sh.
class Fonts : public QObject {
  Q_OBJECT

 private slots:
  // The names of the face drawn for each requested family, as a font file would give them.
  void noticeNamesEachMissingFaceAndItsPackage_data() {
    QTest::addColumn<FaceNames>("drawn");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QStringList>("notNamed");
    const QStringList mincho{"IPAPMincho", "fonts-ipafont-mincho"};
    const QStringList gothic{"IPAPGothic", "fonts-ipafont-gothic"};
    const QStringList dejaVu{"DejaVu Sans"};
    QTest::newRow("both there") << FaceNames{{"IPAPMincho", {"IPAPMincho"}}, {"IPAPGothic", {"IPAPGothic"}}}
                                << QStringList{} << mincho + gothic;
    // A Japanese locale's name comes first, the English one after it.
    QTest::newRow("both there, named in Japanese first")
        << FaceNames{{"IPAPMincho", {"IPA P明朝", "IPAPMincho"}}, {"IPAPGothic", {"IPA Pゴシック", "IPAPGothic"}}}
        << QStringList{} << mincho + gothic;
    QTest::newRow("Mincho missing: another Mincho drawn")
        << FaceNames{{"IPAPMincho", {"IPAMincho", "IPA明朝"}}, {"IPAPGothic", {"IPAPGothic"}}} << mincho << gothic;
    QTest::newRow("Gothic missing") << FaceNames{{"IPAPMincho", {"IPAPMincho"}}, {"IPAPGothic", {"Noto Sans CJK JP"}}}
                                    << gothic << mincho;
    QTest::newRow("both missing") << FaceNames{{"IPAPMincho", dejaVu}, {"IPAPGothic", dejaVu}} << mincho + gothic
                                  << QStringList{};
    QTest::newRow("no face at all") << FaceNames{} << mincho + gothic << QStringList{};
  }

  void noticeNamesEachMissingFaceAndItsPackage() {
    QFETCH(FaceNames, drawn);
    QFETCH(QStringList, named);
    QFETCH(QStringList, notNamed);
    const QString notice = missingFontNotice([&drawn](const QString& family) { return drawn.value(family); });
    QCOMPARE(notice.isEmpty(), named.isEmpty());
    for (const QString& word : named) QVERIFY2(notice.contains(word), qPrintable(notice));
    for (const QString& word : notNamed) QVERIFY2(!notice.contains(word), qPrintable(notice));
    // One line for each missing face, each in both languages.
    const QStringList lines = notice.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), named.size() / 2);
    for (const QString& line : lines) {
      QVERIFY2(line.contains(QStringLiteral("フォント")), qPrintable(line));
      QVERIFY2(line.contains(QStringLiteral("is missing")), qPrintable(line));
    }
  }

  // The tests install both IPA fonts: each is drawn as itself, and its file names it in English and in
  // Japanese, whatever the locale.
  void theIpaFacesAreDrawnAsThemselves() {
    QVERIFY2(drawnFaceNames("IPAPMincho").contains("IPAPMincho"), qPrintable(drawnFaceNames("IPAPMincho").join(", ")));
    QVERIFY2(drawnFaceNames("IPAPMincho").contains(QStringLiteral("IPA P明朝")),
             qPrintable(drawnFaceNames("IPAPMincho").join(", ")));
    QVERIFY2(drawnFaceNames("IPAPGothic").contains("IPAPGothic"), qPrintable(drawnFaceNames("IPAPGothic").join(", ")));
    QCOMPARE(missingFontNotice(drawnFaceNames), QString());
  }
};

QTEST_MAIN(Fonts)
#include "tst_fonts.moc"
