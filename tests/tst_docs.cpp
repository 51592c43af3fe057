#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "headless/GameHarness.h"
#include "headless/Screenshots.h"
#include "platform/controls/ButtonControl.h"
#include "platform/controls/MenuItem.h"
#include "platform/view/Fonts.h"
#include "tests/support/KeptFiles.h"

// What the README says of the game against the game itself: the texts it quotes are texts the game
// shows, and the screenshots in docs/ are what the screenshot tool takes now. A caption changed in a
// layout table, or a screen that looks different, fails here with the file and the fix.
namespace {

const QString kSource = QStringLiteral(KASARINDO_SOURCE_DIR);

// Every text a screen offers the player or a screen reader: its window's title, the captions of its
// controls and menu items, and the names its picture buttons are read by.
QStringList textsOf(const Screen& screen) {
  QStringList texts{ScreenView::of(screen)->windowTitle()};
  for (const Control* c : screen.controls()) {
    if (const auto* captioned = dynamic_cast<const CaptionedControl*>(c)) texts << captioned->Caption();
    if (const auto* item = dynamic_cast<const MenuItem*>(c)) texts << item->Caption();
    if (const auto* button = dynamic_cast<const ButtonControl*>(c)) texts << button->accessibleName();
  }
  return texts;
}

// The texts of all three screens and of every message box a game can show without a fault: the
// greeting and the four questions of 終了.
QStringList gameTexts() {
  GameHarness h;
  h.start();
  QStringList texts = textsOf(h.f());
  for (int answer : {kIdOk, kIdOk, kIdOk, kIdCancel}) h.boxes.script.push_back({answer, nullptr});
  if (!h.click(h.f().cmdEnd)) return {};
  texts << h.boxes.prompts();
  for (Screen* result : {static_cast<Screen*>(&h.game.frmやった), static_cast<Screen*>(&h.game.frm死)}) {
    h.forms.dispatch([&] { result->Show(); });
    texts << textsOf(*result);
  }
  texts.removeAll(QString());
  texts.removeDuplicates();
  return texts;
}

// The Japanese words of a line: the game's texts are all Japanese, and the README quotes them in the
// middle of English.
QStringList japaneseWords(const QString& line) {
  static const QRegularExpression word(QStringLiteral("[\\p{Han}\\p{Hiragana}\\p{Katakana}ー～？！]+"),
                                       QRegularExpression::UseUnicodePropertiesOption);
  QStringList words;
  for (const QRegularExpressionMatch& m : word.globalMatch(line)) words << m.captured();
  return words;
}

}  // namespace

class Docs : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { substituteLayoutFonts(); }

  // The part of the README that tells how to play quotes the game: each Japanese word there is a text
  // the game shows, or a piece of one (右下 of 右下へ).
  void readmeQuotesTextsTheGameShows() {
    const QStringList texts = gameTexts();
    QVERIFY2(!texts.isEmpty(), "the game's texts could not be gathered");
    QFile readme(kSource + QStringLiteral("/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    const qsizetype from = lines.indexOf(QStringLiteral("## Playing"));
    const qsizetype to = lines.indexOf(QStringLiteral("## Installing"));
    QVERIFY2(from >= 0 && to > from, "README.md has no section \"## Playing\" before \"## Installing\"");
    QStringList stale;
    for (qsizetype i = from; i < to; ++i)
      for (const QString& word : japaneseWords(lines[i]))
        if (std::none_of(texts.begin(), texts.end(),
                         [&](const QString& text) { return text.contains(word); }))
          stale << QStringLiteral("line %1: %2").arg(i + 1).arg(word);
    QVERIFY2(stale.isEmpty(),
             qPrintable(QStringLiteral("README.md quotes what the game does not show (%1). Write the game's "
                                       "own words there; they are: %2")
                            .arg(stale.join(QStringLiteral("; ")), texts.join(QStringLiteral(", ")))));
  }

  // docs/*.png are what the screenshot tool takes from the game as it is now.
  void screenshotsAreTheGameAsItIs() {
    for (const screenshots::Shot& shot : screenshots::take(QStringLiteral(KASARINDO_BUILD_DIR))) {
      QVERIFY2(!shot.picture.isNull(), qPrintable(shot.problem));
      const QString doc = QStringLiteral("docs/") + shot.file;
      const QImage committed(kSource + QLatin1Char('/') + doc);
      const auto pixels = [](const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); };
      if (!committed.isNull() && pixels(committed) == pixels(shot.picture)) continue;
      const QString now = keptFile(shot.file);
      shot.picture.save(now);
      QFAIL(qPrintable(QStringLiteral("%1 is not what the game shows now (that is %2). Look at it, then take "
                                      "the screenshots anew with `cmake --build build --target screenshots` "
                                      "and commit docs/")
                           .arg(doc, now)));
    }
  }
};

QTEST_MAIN(Docs)
#include "tst_docs.moc"
