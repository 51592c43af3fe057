/*
 * Qt Test cases that start a GameHarness and check the opening sequence and how ScreenView paints
 * the game form. Each case builds a fresh harness and calls start(). It then reads Form1 control
 * properties and GameScreenState counters, advances the harness clock to step the timers, or grabs
 * the canvas and button widgets as images to compare pixels with the controls' own pictures.
 * Sprite pixels are located from each control's Left and Top in twips, so the pixel checks depend
 * on twipsToPixels matching the canvas layout.
 */
#include <QtTest>

#include "headless/GameHarness.h"
#include "platform/numbers/Twips.h"
#include "platform/pictures/LayoutPictures.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/Canvas.h"
#include "platform/view/Fonts.h"
#include "platform/view/ScreenView.h"

// Start-up, and how the game screen draws its controls.
namespace {

// The only prompt expected at start-up; the first case compares the recorded prompt list against
// exactly this one string.
const QString kGreeting = QStringLiteral("殺虫剤から逃げつつチーズまで目指しましょう");

// Grabs the whole drawn canvas rather than one widget, so the result reflects visibility and
// stacking of every control together.
QImage shot(Form1& f) {
  return ScreenView::of(f)->canvas()->grab().toImage();
}

// The pixel of an image's picture at (x, y) of the picture.
QColor pictureAt(const Image* image, int x, int y) {
  return image->Picture().pixelColor(x, y);
}

// Maps a pixel of a picture to the canvas by converting the control's twip position and adding the
// offset; at the 15 twips a pixel the taunt box and sprite placement below assume, Left 360 gives
// pixel 24, so sample x 42 lands at 66.
QPoint pixelOf(const Image* image, int x, int y) {
  return QPoint(twipsToPixels(image->Left()) + x, twipsToPixels(image->Top()) + y);
}

}  // namespace

class Startup : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before all cases so text drawn in buttons and labels uses the substituted layout
  // fonts.
  void initTestCase() { substituteLayoutFonts(); }

  // The greeting is the first thing the player sees: no game window yet, and nothing ticks while it is
  // open, however long the player takes. The spray starts once it is answered.
  void greetingComesBeforeTheWindowAndNothingTicksDuringIt() {
    GameHarness h;
    // Both flags start true so that, if the box callback never ran, the checks below fail instead
    // of passing.
    bool windowShown = true;
    bool anyPictureChanged = true;
    // The queued answer for the first box: its callback runs while the greeting is up, records
    // visibility, advances 5000 ms and compares the spray picture, and only then is OK returned.
    h.boxes.script.push_back({kIdOk, [&] {
                                Form1& f = h.f();
                                windowShown =
                                    f.Visible() || (ScreenView::of(f) && ScreenView::of(f)->isVisible());
                                const QImage spray = f.img殺虫剤->Picture();
                                h.advance(5000);
                                anyPictureChanged = f.img殺虫剤->Picture() != spray;
                              }});
    h.start();
    QCOMPARE(h.boxes.prompts(), QList<QString>{kGreeting});
    QCOMPARE(h.boxes.shown[0].style, kMsgOk);
    QVERIFY(!windowShown);
    QVERIFY(!anyPictureChanged);
    Form1& f = h.f();
    QVERIFY(f.Visible());
    QVERIFY(ScreenView::of(f)->isVisible());
    QCOMPARE(f.img殺虫剤->Left(), 7080.f);
    QCOMPARE(f.img殺虫剤->Top(), 3000.f);
    // The spray has not moved yet: sprayLeft stays 0 until the timer first fires.
    QCOMPARE(h.st().sprayLeft, std::int16_t(0));
    // One millisecond short of kSprayInterval leaves Left at 7080; the last millisecond moves it
    // 50 twips to 7030, showing the count starts when the greeting is answered.
    h.advance(kSprayInterval - 1);
    QCOMPARE(f.img殺虫剤->Left(), 7080.f);
    h.advance(1);
    QCOMPARE(f.img殺虫剤->Left(), 7030.f);  // the first step, one spray interval after the greeting
    QVERIFY(!h.game.frmやった.isLoaded() && !h.game.frm死.isLoaded());
  }

  void loadSelectsLandSetsCountersAndStartsOnlyTheSpray() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    QVERIFY(f.opt着陸->Value());
    QVERIFY(!f.opt飛ぶ->Value());
    const GameScreenState& s = h.st();
    QCOMPARE(s.flying, 0);
    for (std::int16_t counter :
         {s.frameOssan, s.frameWalkUp, s.frameWalkDown, s.frameWalkRight, s.frameWalkLeft, s.frameWalkUpRight,
          s.frameWalkDownRight, s.frameWalkUpLeft, s.frameWalkDownLeft, s.frameSprayRight, s.frameSprayLeft})
      QCOMPARE(counter, 1);
    for (std::int16_t counter : {s.frameFlyUp, s.frameFlyRight, s.frameFlyDown, s.frameFlyLeft})
      QCOMPARE(counter, 0);
    QCOMPARE(s.roachLeft, 0);  // the rectangles wait for the first spray tick
    for (CommandButton* b : {f.cmd右斜め上, f.cmd右斜め下, f.cmd左斜め上, f.cmd左斜め下})
      QVERIFY(b->Visible());
    // Every timer is enabled but only tmr殺虫剤 has a non-zero interval, so by the timer rules it is
    // the only one that ticks.
    for (Control* c : f.controls()) {
      auto* t = dynamic_cast<Timer*>(c);
      if (!t) continue;
      QVERIFY(t->Enabled());
      QCOMPARE(t->Interval(), t == f.tmr殺虫剤 ? kSprayInterval : 0);
    }
    h.advance(kSprayInterval - 1);
    QCOMPARE(h.st().roachLeft, 0);
    h.advance(1);
    // roachLeft jumps from 0 to 1560 on the first spray tick, and the image's Left follows it.
    QCOMPARE(h.st().roachLeft, 1560);  // the first spray tick
    QCOMPARE(f.imgゴキブリ->Left(), 1560.0f);
    QCOMPARE(f.imgおっさん->Picture(), layoutPicture(QStringLiteral("oldman")));
  }

  void cheesesAndTaunt() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    QVERIFY(f.imgチーズ2->Visible());
    QVERIFY(!f.imgチーズ->Visible());
    QVERIFY(!f.lblこんちくしょ->Visible());
    QCOMPARE(f.imgチーズ->Width(), 1275.0f);
    QCOMPARE(f.imgチーズ->Height(), 1155.0f);
    QCOMPARE(f.imgチーズ2->Width(), 1275.0f);
    QCOMPARE(f.imgチーズ2->Height(), 1155.0f);
  }

  // Hidden images and labels are not drawn; shown again, they are.
  void hiddenControlsAreNotDrawn() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    const QColor floor(0, 128, 0), yellow(255, 255, 0);
    auto yellowIn = [](const QImage& image, const QRect& box) {
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
          if (image.pixelColor(x, y) == QColor(255, 255, 0)) return true;
      return false;
    };
    // The taunt label's twip box (2280, 7440, 2295 by 495) divided by 15 with integer division:
    // pixel (152, 496), 153 by 33.
    const QRect taunt(2280 / 15, 7440 / 15, 2295 / 15, 495 / 15);
    const QPoint cheeseMiddle = pixelOf(f.imgチーズ, 42, 38);
    // The sampled picture pixel must differ from the floor, otherwise a floor-coloured shot would
    // not prove the image is missing.
    QCOMPARE_NE(pictureAt(f.imgチーズ, 42, 38), floor);
    QCOMPARE(shot(f).pixelColor(cheeseMiddle), floor);
    QVERIFY(!yellowIn(shot(f), taunt));

    f.imgチーズ->setVisible(true);
    f.lblこんちくしょ->setVisible(true);
    QCOMPARE(shot(f).pixelColor(cheeseMiddle), pictureAt(f.imgチーズ, 42, 38));
    QVERIFY(yellowIn(shot(f), taunt));

    const QPoint roachMiddle = pixelOf(f.imgゴキブリ, 42, 38);
    // The roach is drawn at start; hiding it must leave the floor showing through at the same
    // pixel.
    QCOMPARE_NE(shot(f).pixelColor(roachMiddle), floor);
    f.imgゴキブリ->setVisible(false);
    QCOMPARE(shot(f).pixelColor(roachMiddle), floor);
  }

  // Each button draws its face in its own colour, a selected option button a shade darker, and a
  // picture button its picture in the middle of the face.
  void buttonsDrawTheirFaces() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    // Focus goes to cmdEnd before any grab, so the other buttons are captured without focus.
    ScreenView::of(f)->buttonFor(f.cmdEnd)->setFocus();
    auto face = [&](Control* c) {
      const QImage image = ScreenView::of(f)->buttonFor(c)->grab().toImage();
      // Samples three pixels in from the right edge at mid-height, away from the centred caption,
      // to read the face colour.
      return image.pixelColor(image.width() - 3, image.height() / 2).rgb();
    };
    auto hasText = [&](Control* c, const QColor& ink) {
      const QImage image = ScreenView::of(f)->buttonFor(c)->grab().toImage();
      for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
          if (image.pixelColor(x, y) == ink) return true;
      return false;
    };
    QCOMPARE(face(f.cmdEnd), QColor(255, 128, 0).rgb());
    QVERIFY(hasText(f.cmdEnd, Qt::black));
    QCOMPARE(face(f.opt飛ぶ), QColor(255, 255, 128).rgb());
    // darker(125) divides the colour's value by 1.25, turning (255, 255, 128) into about (204,
    // 204, 102).
    QCOMPARE(face(f.opt着陸), QColor(255, 255, 128).darker(125).rgb());  // selected
    QVERIFY(hasText(f.opt飛ぶ, Qt::black));
    // Selecting opt飛ぶ clears opt着陸, so the two shades swap.
    QVERIFY(h.click(f.opt飛ぶ));
    QCOMPARE(face(f.opt飛ぶ), QColor(255, 255, 128).darker(125).rgb());
    QCOMPARE(face(f.opt着陸), QColor(255, 255, 128).rgb());
    for (CommandButton* pad : {f.cmd上, f.cmd右, f.cmd止まる}) {
      const QImage image = ScreenView::of(f)->buttonFor(pad)->grab().toImage();
      // The picture is centred on the face; subtracting this offset turns the widget's middle
      // pixel into the matching picture pixel.
      const QPoint offset((image.width() - pad->Picture().width()) / 2,
                          (image.height() - pad->Picture().height()) / 2);
      const QPoint at(image.width() / 2, image.height() / 2);
      QCOMPARE(image.pixelColor(at), pad->Picture().pixelColor(at - offset));
    }
  }

  // Earlier controls are drawn on top.
  void stackingFollowsControlOrder_data() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("under");
    QTest::addColumn<QPoint>("overAt");  // where the upper sprite is put, in twips
    QTest::addColumn<QPoint>("sample");  // the pixel of the upper sprite's picture that is looked at
    QTest::newRow("the wall over the cockroach") << "img壁(151)"
                                                 << "imgゴキブリ" << QPoint(0, 0) << QPoint(8, 8);
    QTest::newRow("the decoy over the cockroach") << "imgチーズ2"
                                                  << "imgゴキブリ" << QPoint(10080, 480) << QPoint(42, 38);
    QTest::newRow("the decoy over the spray") << "imgチーズ2"
                                              << "img殺虫剤" << QPoint(10080, 480) << QPoint(42, 38);
    QTest::newRow("the real cheese over the spray") << "imgチーズ"
                                                    << "img殺虫剤" << QPoint(360, 5400) << QPoint(42, 38);
    QTest::newRow("the real cheese over the cockroach")
        << "imgチーズ"
        << "imgゴキブリ" << QPoint(360, 5400) << QPoint(42, 38);
    QTest::newRow("the spray over the cockroach") << "img殺虫剤"
                                                  << "imgゴキブリ" << QPoint(7080, 3000) << QPoint(100, 40);
    QTest::newRow("the cockroach over the old man") << "imgゴキブリ"
                                                    << "imgおっさん" << QPoint(120, 6960) << QPoint(42, 38);
    QTest::newRow("the wall's bottom row over the old man's top row")
        << "img壁(0)"
        << "imgおっさん" << QPoint(0, 6720) << QPoint(10, 16);
  }

  void stackingFollowsControlOrder() {
    QFETCH(QString, over);
    QFETCH(QString, under);
    QFETCH(QPoint, overAt);
    QFETCH(QPoint, sample);
    GameHarness h;
    h.start();
    Form1& f = h.f();
    auto* upper = dynamic_cast<Image*>(h.control(over));
    auto* lower = dynamic_cast<Image*>(h.control(under));
    QVERIFY(upper && lower);
    upper->setVisible(true);
    // Wall rows carry (0, 0) and are not moved, so the wall is sampled at its layout place.
    if (!over.startsWith(QStringLiteral("img壁"))) {
      upper->setLeft(overAt.x());
      upper->setTop(overAt.y());
    }
    // The lower sprite covers the sampled pixel too, with a colour of its own there.
    const QPoint pixel = pixelOf(upper, sample.x(), sample.y());
    // Centres the lower picture on the sampled pixel, converting the pixel position back to twips
    // by multiplying by 15.
    lower->setLeft(float((pixel.x() - lower->Picture().width() / 2) * 15));
    lower->setTop(float((pixel.y() - lower->Picture().height() / 2) * 15));
    // The old man is pinned at top 6960 instead of centred; in the wall row, top 6720 is pixel
    // 448, plus sample y 16 gives 464, which is 6960 / 15, the old man's top row.
    if (under == QLatin1String("imgおっさん")) lower->setTop(6960);
    const QPoint inLower = pixel - pixelOf(lower, 0, 0);
    // The sample must fall inside the lower picture and the two colours must differ there,
    // otherwise the final check could not tell which sprite is on top.
    QVERIFY(QRect(QPoint(0, 0), lower->Picture().size()).contains(inLower));
    QCOMPARE_NE(pictureAt(upper, sample.x(), sample.y()), pictureAt(lower, inLower.x(), inLower.y()));
    QCOMPARE(shot(f).pixelColor(pixel), pictureAt(upper, sample.x(), sample.y()));
  }
};

QTEST_MAIN(Startup)
#include "tst_startup.moc"
