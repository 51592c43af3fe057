#include <QFontDatabase>
#include <QtTest>

#include "platform/view/Fonts.h"

// The notice at start-up when the faces that stand in for the layouts' fonts are not on the machine.
class Fonts : public QObject {
  Q_OBJECT

 private slots:
  void noticeNamesEachMissingFaceAndItsPackage_data() {
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QStringList>("notNamed");
    const QStringList mincho{"IPAPMincho", "fonts-ipafont-mincho"};
    const QStringList gothic{"IPAPGothic", "fonts-ipafont-gothic"};
    QTest::newRow("both there") << QStringList{"DejaVu Sans", "IPAPMincho", "IPAPGothic"} << QStringList{}
                                << mincho + gothic;
    QTest::newRow("Mincho missing") << QStringList{"IPAPGothic", "IPAMincho"} << mincho << gothic;
    QTest::newRow("Gothic missing") << QStringList{"IPAPMincho", "Noto Sans CJK JP"} << gothic << mincho;
    QTest::newRow("both missing") << QStringList{"DejaVu Sans"} << mincho + gothic << QStringList{};
  }

  void noticeNamesEachMissingFaceAndItsPackage() {
    QFETCH(QStringList, families);
    QFETCH(QStringList, named);
    QFETCH(QStringList, notNamed);
    const QString notice = missingFontNotice(families);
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

  // The tests install both IPA fonts: the names the notice looks for are the ones the font database
  // reports for them.
  void noNoticeOnAMachineWithTheFonts() { QCOMPARE(missingFontNotice(QFontDatabase::families()), QString()); }
};

QTEST_MAIN(Fonts)
#include "tst_fonts.moc"
