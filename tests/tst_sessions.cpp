#include <QtTest>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <random>

#include "art/FramePictures.h"
#include "headless/GameHarness.h"
#include "platform/view/ScreenView.h"

// Random sessions on the virtual clock: pad, mode, menu and quit clicks, box answers (some while time
// passes), close boxes and the result screens' buttons, each chosen among what the player can see. The
// game's invariants are checked after every action and every 10 ms of play. A failure names its seed
// and step, and the seed replays it:
//   KASARINDO_SEED=<seed>     runs that one session
//   KASARINDO_SESSIONS=<n>    runs n sessions, of seeds 1 to n
//   KASARINDO_FIRST_SEED=<s>  with KASARINDO_SESSIONS: of seeds s to s + n - 1 (scripts/soak gives each
//                             of its workers a range of its own)
//   KASARINDO_MINUTES=<m>     virtual minutes a session lasts (2 unless given)
namespace {

constexpr int kStepMs = 10;

// What the sessions saw, for the summary at the end.
struct Tally {
  qint64 actions = 0, losses = 0, wins = 0, programs = 0;
  qint64 virtualMs = 0;
};

class Session {
 public:
  Session(quint64 seed, Tally& tally) : random_(seed), tally_(tally) {}

  // Plays for `ms` of virtual time; gives what broke, or nothing when every check held.
  QString play(qint64 ms) {
    while (failure_.isEmpty() && elapsed_ < ms) {
      ++step_;
      ++tally_.actions;
      act();
      GameHarness::settle();
      check();
    }
    tally_.virtualMs += elapsed_;
    return failure_;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void note(const QString& action) { action_ = action; }

  // Clicks a button or menu item that is showing; that the player cannot reach it is a failure too.
  void press(Control* control) {
    const bool clicked = [&] {
      if (auto* item = dynamic_cast<MenuItem*>(control)) return h_->click(item);
      return h_->click(control);
    }();
    if (!clicked && failure_.isEmpty())
      failure_ =
          QStringLiteral("step %1 at %2 ms: %3 could not be clicked").arg(step_).arg(elapsed_).arg(action_);
  }

  // Lets time pass in steps of 10 ms with the checks after each; also from inside an open box.
  void wait(int ms) {
    for (int t = 0; t < ms && failure_.isEmpty(); t += kStepMs) {
      h_->advance(kStepMs);
      elapsed_ += kStepMs;
      check();
    }
  }

  // An answer for the next box: OK or Cancel, sometimes after time has passed with the box open.
  ScriptedMessageBoxes::Answer answer(bool greeting) {
    const int result = chance(0.75) ? kIdOk : kIdCancel;
    if (!chance(0.3)) return {result, {}};
    return {result, [this, greeting, ms = between(1, 150) * kStepMs] {
              inGreeting_ = greeting;
              wait(ms);
              inGreeting_ = false;
            }};
  }

  // Boxes opened by a click: each gets an answer from the script; answers left over are dropped.
  void withBoxes(int boxes, bool greeting, const std::function<void()>& click) {
    for (int i = 0; i < boxes; ++i) h_->boxes.script.push_back(answer(greeting));
    click();
    h_->boxes.script.clear();
  }

  // Random clicks seldom win: some new games follow a route that lures the spray away, takes the
  // decoy and makes for the real cheese.
  void maybeFollowTheRoute() {
    if (!h_->f().Visible() || !chance(0.3)) return;
    plan_ = {{nullptr, kSprayInterval}, {&Form1::cmd下, 500},  {&Form1::cmd止まる, 3500}, {&Form1::cmd上, 2300},
             {&Form1::cmd右, 3000}, {&Form1::cmd下, 2000}, {&Form1::cmd左, 3500}};
  }

  void followTheRoute(Form1& f) {
    const auto [button, ms] = plan_.front();
    plan_.pop_front();
    if (button) {
      note(QStringLiteral("%1 on the route").arg((f.*button)->name()));
      press(f.*button);
    }
    wait(ms);
  }

  void act() {
    if (!h_ || h_->end.ended()) return startProgram();
    Form1& f = h_->f();
    if (!f.Visible()) plan_.clear();
    if (!plan_.empty()) return followTheRoute(f);
    std::vector<Screen*> results;
    for (Screen* screen : {static_cast<Screen*>(&h_->game.frmやった), static_cast<Screen*>(&h_->game.frm死)})
      if (screen->Visible()) results.push_back(screen);
    if (chance(0.4)) return wait(between(1, 200) * kStepMs);
    if (f.Visible() && (results.empty() || chance(0.5))) return onGame(f);
    if (!results.empty()) return onResult(*results[pick(int(results.size()))]);
    wait(kStepMs);
  }

  void startProgram() {
    note(QStringLiteral("a new program"));
    ++tally_.programs;
    h_.reset();
    h_ = std::make_unique<GameHarness>();
    shownBoxes_ = 0;
    withBoxes(1, true, [this] { h_->start(); });
    maybeFollowTheRoute();
  }

  // An action on the game screen.
  void onGame(Form1& f) {
    const int roll = pick(100);
    if (roll < 55) {
      std::vector<CommandButton*> pad;
      for (CommandButton* button : {f.cmd左斜め上, f.cmd上, f.cmd右斜め上, f.cmd左, f.cmd止まる, f.cmd右,
                                    f.cmd左斜め下, f.cmd下, f.cmd右斜め下})
        if (button->Visible()) pad.push_back(button);
      CommandButton* button = pad[pick(int(pad.size()))];
      note(button->name());
      press(button);
    } else if (roll < 72) {
      OptionButton* option = chance(0.5) ? f.opt着陸 : f.opt飛ぶ;
      note(option->name());
      press(option);
    } else if (roll < 90) {
      MenuItem* item = chance(0.5) ? f.IDMstop : f.IDMmoto;
      note(item->name());
      press(item);
    } else if (roll < 97) {
      note(QStringLiteral("cmdEnd"));
      withBoxes(4, false, [&] { press(f.cmdEnd); });
    } else if (roll < 99) {
      note(QStringLiteral("IDMEnd"));
      press(f.IDMEnd);
    } else {
      note(QStringLiteral("the game screen's close box"));
      h_->closeBox(f);
    }
  }

  // An action on a result screen.
  void onResult(Screen& screen) {
    const bool won = &screen == &h_->game.frmやった;
    CommandButton* again = won ? h_->game.frmやった.cmdもう一回2 : h_->game.frm死.cmdもう一回;
    CommandButton* end = won ? h_->game.frmやった.cmdおしまい : h_->game.frm死.cmdEnd;
    const int roll = pick(10);
    if (roll < 7) {
      note(screen.name() + QStringLiteral(".もう一回"));
      withBoxes(1, true, [&] { press(again); });
      maybeFollowTheRoute();
    } else if (roll < 9) {
      note(screen.name() + QStringLiteral(".おしまい"));
      press(end);
    } else {
      note(screen.name() + QStringLiteral(" close box"));
      h_->closeBox(screen);
    }
  }

  void check() {
    if (!failure_.isEmpty()) return;
    if (const QString broken = brokenInvariant(); !broken.isEmpty())
      failure_ =
          QStringLiteral("step %1 at %2 ms, after %3: %4").arg(step_).arg(elapsed_).arg(action_, broken);
  }

  QString brokenInvariant() {
    GameHarness& h = *h_;
    if (h.end.exitCode() == 1) return QStringLiteral("the program ended with status 1");
    for (; shownBoxes_ < h.boxes.shown.size(); ++shownBoxes_)
      if (h.boxes.shown[shownBoxes_].style == kMsgCritical)
        return QStringLiteral("an error box: ") + h.boxes.shown[shownBoxes_].prompt;

    const Form1& f = h.game.form1;
    const GameScreenState& s = f.state;
    if (s.flying != 0 && s.flying != -1) return QStringLiteral("flying is %1").arg(s.flying);
    auto outside = [](std::int16_t value, int low, int high) { return value < low || value > high; };
    // The load handler sets the counters after its greeting: 0 until the first greeting is answered.
    const int first = inGreeting_ ? 0 : 1;
    // Each counter runs from 1 to the frames its line of the frame list gives.
    using namespace framePictures;
    const std::pair<std::int16_t, FramePictureSet> counters[] = {
        {s.frameWalkUp, goki},       {s.frameWalkDown, gokid},      {s.frameWalkRight, gokiw},
        {s.frameWalkLeft, gokil},    {s.frameWalkUpRight, gokiuw},  {s.frameWalkDownRight, gokidw},
        {s.frameWalkUpLeft, gokiul}, {s.frameWalkDownLeft, gokidl}, {s.frameSprayRight, kinr},
        {s.frameSprayLeft, kinl},    {s.frameOssan, empid}};
    for (const auto& [counter, set] : counters)
      if (outside(counter, first, set.frames))
        return QStringLiteral("the %1 frame counter is %2").arg(QString::fromUtf8(set.baseName)).arg(counter);
    const std::pair<std::int16_t, FramePictureSet> flying[] = {{s.frameFlyUp, gokifu},
                                                               {s.frameFlyRight, gokifw},
                                                               {s.frameFlyDown, gokifd},
                                                               {s.frameFlyLeft, gokifl}};
    for (const auto& [counter, set] : flying)
      if (outside(counter, 0, set.frames))
        return QStringLiteral("the %1 frame counter is %2").arg(QString::fromUtf8(set.baseName)).arg(counter);

    const WinScreen& won = h.game.frmやった;
    const LoseScreen& lost = h.game.frm死;
    // Before its first load a result screen's counters are 0.
    const int low = won.isLoaded() ? 1 : 0;
    if (outside(won.state.frameMunch, low, framePictures::gokil.frames) ||
        outside(won.state.frameMosya, low, framePictures::mosya.frames))
      return QStringLiteral("the win screen's counters are %1, %2")
          .arg(won.state.frameMunch)
          .arg(won.state.frameMosya);
    const int lowLost = lost.isLoaded() ? 1 : 0;
    if (outside(lost.state.frameSpray, lowLost, framePictures::kinl.frames) ||
        outside(lost.state.frameOssan, lowLost, framePictures::empid.frames))
      return QStringLiteral("the lose screen's counters are %1, %2")
          .arg(lost.state.frameSpray)
          .arg(lost.state.frameOssan);

    if (f.isLoaded()) {
      int moving = 0;
      for (const Timer* t :
           {f.tmr上, f.tmr下, f.tmr左, f.tmr右, f.tmr左斜め上, f.tmr右斜め上, f.tmr左斜め下, f.tmr右斜め下})
        if (t->Enabled() && t->Interval() > 0) ++moving;
      if (moving > 1) return QStringLiteral("%1 movement timers tick").arg(moving);
      int animating = 0;
      for (const Timer* t : {f.tmrゴキブリ上, f.tmrゴキブリ下, f.tmrゴキブリ左, f.tmrゴキブリ右,
                             f.tmrゴキブリ左上, f.tmrゴキブリ右上, f.tmrゴキブリ左下, f.tmrゴキブリ右下,
                             f.tmr飛ぶ上, f.tmr飛ぶ下, f.tmr飛ぶ左, f.tmr飛ぶ右})
        if (t->Interval() != 0) ++animating;
      if (animating > 1) return QStringLiteral("%1 cockroach animation timers tick").arg(animating);
      // The greeting comes before Land is selected, on a fresh layout.
      if (!inGreeting_) {
        const bool flying = s.flying == -1;
        if (flying != f.opt飛ぶ->Value() || flying == f.opt着陸->Value())
          return QStringLiteral("flying is %1 with 飛ぶ %2").arg(s.flying).arg(f.opt飛ぶ->Value());
        for (const CommandButton* diagonal : {f.cmd右斜め上, f.cmd右斜め下, f.cmd左斜め上, f.cmd左斜め下})
          if (diagonal->Visible() == flying)
            return QStringLiteral("flying is %1 with %2 shown %3")
                .arg(s.flying)
                .arg(diagonal->name())
                .arg(diagonal->Visible());
      }
    }
    return brokenSituation(f, won, lost);
  }

  // Playing, lost, won, lost and won, ended, or a result screen beside a new game; while the greeting
  // of a restart is open, the new game screen is loaded but not shown yet.
  QString brokenSituation(const Form1& f, const WinScreen& won, const LoseScreen& lost) {
    const bool w = won.Visible(), l = lost.Visible();
    const QString situation = QStringLiteral("game %1, lose screen %2, win screen %3")
                                  .arg(f.Visible()    ? "shown"
                                       : f.isLoaded() ? "hidden"
                                                      : "not loaded")
                                  .arg(l                 ? "shown"
                                       : lost.isLoaded() ? "hidden"
                                                         : "not loaded")
                                  .arg(w                ? "shown"
                                       : won.isLoaded() ? "hidden"
                                                        : "not loaded");
    if (won.isLoaded() != w || lost.isLoaded() != l)
      return QStringLiteral("a hidden result screen: ") + situation;
    if (f.Visible() && w && l) return QStringLiteral("both result screens beside a game: ") + situation;
    if (f.isLoaded() && !f.Visible() && !w && !l && !inGreeting_)
      return QStringLiteral("a hidden game and no result screen: ") + situation;
    if (!f.isLoaded() && w && l) return QStringLiteral("both result screens without a game: ") + situation;
    if (h_->end.ended() != (!f.isLoaded() && !w && !l))
      return QStringLiteral("ended is wrong: ") + situation;
    if (!lostSeen_ && l) ++tally_.losses;
    if (!wonSeen_ && w) ++tally_.wins;
    lostSeen_ = l;
    wonSeen_ = w;
    return {};
  }

  std::mt19937_64 random_;
  Tally& tally_;
  std::unique_ptr<GameHarness> h_;
  qint64 elapsed_ = 0;
  int step_ = 0;
  QString action_;
  QString failure_;
  qsizetype shownBoxes_ = 0;
  bool inGreeting_ = false;
  bool lostSeen_ = false, wonSeen_ = false;
  std::deque<std::pair<CommandButton * Form1::*, int>> plan_;
};

int fromEnvironment(const char* name, int otherwise) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : otherwise;
}

}  // namespace

class Sessions : public QObject {
  Q_OBJECT

  Tally tally_;

 private slots:
  void randomSessionsKeepTheInvariants_data() {
    QTest::addColumn<quint64>("seed");
    QList<quint64> seeds;
    if (qEnvironmentVariableIsSet("KASARINDO_SEED")) {
      seeds << qEnvironmentVariable("KASARINDO_SEED").toULongLong();
    } else {
      const quint64 first = quint64(fromEnvironment("KASARINDO_FIRST_SEED", 1));
      const int sessions = fromEnvironment("KASARINDO_SESSIONS", 5);
      for (int i = 0; i < sessions; ++i) seeds << first + quint64(i);
    }
    for (quint64 seed : seeds) QTest::addRow("seed %llu", seed) << seed;
  }

  void randomSessionsKeepTheInvariants() {
    QFETCH(quint64, seed);
    const qint64 ms = qint64(fromEnvironment("KASARINDO_MINUTES", 2)) * 60 * 1000;
    const QString failure = Session(seed, tally_).play(ms);
    QVERIFY2(failure.isEmpty(),
             qPrintable(QStringLiteral("seed %1, %2 (replay: KASARINDO_SEED=%1)").arg(seed).arg(failure)));
  }

  // Printed also under -silent: what the sessions went through.
  void cleanupTestCase() {
    std::printf("%lld actions in %.1f virtual minutes: %lld programs, %lld losses, %lld wins\n",
                tally_.actions, double(tally_.virtualMs) / 60000.0, tally_.programs, tally_.losses,
                tally_.wins);
  }
};

QTEST_MAIN(Sessions)
#include "tst_sessions.moc"
