// The guard that holds Qt's messages while the platform starts, when Qt logs from threads of its own
// meanwhile: every message comes out once the platform has started, none lost or torn, each thread's in
// its order; and when threads go on logging while the guard is released, every message still comes out
// exactly once, in its thread's order, and all that was logged before the release is out when it returns.
#include <QtTest>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/DisplayConnectGuard.h"

namespace {

constexpr int kThreads = 6;

// What came out, by thread: the numbers of its messages in the order they came.
std::mutex seenLock;
std::array<std::vector<int>, kThreads> seen;
int seenOther = 0;

void collect(QtMsgType, const QMessageLogContext&, const QString& text) {
  int thread = -1;
  int number = -1;
  const std::lock_guard lock(seenLock);
  if (std::sscanf(text.toLatin1().constData(), "thread %d message %d", &thread, &number) == 2 &&
      thread >= 0 && thread < kThreads)
    seen[thread].push_back(number);
  else
    ++seenOther;
}

void forget() {
  const std::lock_guard lock(seenLock);
  for (std::vector<int>& numbers : seen) numbers.clear();
  seenOther = 0;
}

qsizetype seenCount() {
  const std::lock_guard lock(seenLock);
  qsizetype count = seenOther;
  for (const std::vector<int>& numbers : seen) count += numbers.size();
  return count;
}

// A platform that needs no display: the guard connects to none.
DesktopSession offscreen() {
  return DesktopSession(
      QStringLiteral("カサリンド"), QStringLiteral("Kasarindo"),
      {QStringLiteral("kasarindo"), QStringLiteral("-platform"), QStringLiteral("offscreen")},
      QProcessEnvironment());
}

// Each thread's messages came out once each, numbered 0 to the count it logged, in order.
QString outOfOrder(const std::array<std::atomic<int>, kThreads>& logged) {
  const std::lock_guard lock(seenLock);
  if (seenOther) return QStringLiteral("%1 messages not from the threads").arg(seenOther);
  for (int t = 0; t < kThreads; ++t) {
    const std::vector<int>& numbers = seen[t];
    if (static_cast<int>(numbers.size()) != logged[t])
      return QStringLiteral("thread %1 logged %2 messages, %3 came out")
          .arg(t)
          .arg(logged[t])
          .arg(numbers.size());
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i)
      if (numbers[i] != i)
        return QStringLiteral("thread %1: message %2 came out in place %3").arg(t).arg(numbers[i]).arg(i);
  }
  return QString();
}

void waitUntilEach(const std::array<std::atomic<int>, kThreads>& logged,
                   const std::array<int, kThreads>& least) {
  for (int t = 0; t < kThreads; ++t)
    while (logged[t].load() < least[t]) std::this_thread::yield();
}

}  // namespace

class StartGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void messagesFromThreads() {
    constexpr int kMessages = 2000;
    forget();
    const QtMessageHandler qtTest = qInstallMessageHandler(collect);
    std::array<std::atomic<int>, kThreads> logged{};
    qsizetype seenWhileHeld = 0;
    {
      const DesktopSession session = offscreen();
      const DisplayConnectGuard guard(session);
      std::vector<std::thread> threads;
      for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &logged] {
          for (int i = 0; i < kMessages; ++i) {
            qWarning("thread %d message %d", t, i);
            logged[t] = i + 1;
          }
        });
      for (std::thread& thread : threads) thread.join();
      seenWhileHeld = seenCount();
    }
    qInstallMessageHandler(qtTest);
    QCOMPARE(seenWhileHeld, 0);
    const QString problem = outOfOrder(logged);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  // The threads log before, during and after the release: each logs its first messages, waits for the
  // others to have logged theirs, and goes on as the release begins. A message caught on its way in
  // while the guard goes must go out after the ones held, and not be held again: nothing would ever
  // write it.
  void releaseWhileThreadsLog() {
    constexpr int kRounds = 20;
    constexpr int kBefore = 1000;
    constexpr int kAfter = 300;
    for (int round = 0; round < kRounds; ++round) {
      forget();
      const QtMessageHandler qtTest = qInstallMessageHandler(collect);
      std::array<std::atomic<int>, kThreads> logged{};
      std::atomic<bool> releasing = false;
      std::atomic<bool> stop = false;
      std::array<int, kThreads> returnedBeforeRelease{};
      std::array<qsizetype, kThreads> outAtRelease{};
      qsizetype seenWhileHeld = 0;
      {
        const DesktopSession session = offscreen();
        std::optional<DisplayConnectGuard> guard(std::in_place, session);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
          threads.emplace_back([t, &logged, &releasing, &stop] {
            for (int i = 0; !stop; ++i) {
              if (i == kBefore)
                while (!releasing) std::this_thread::yield();
              qWarning("thread %d message %d", t, i);
              logged[t] = i + 1;
            }
          });
        std::array<int, kThreads> least;
        least.fill(kBefore);
        waitUntilEach(logged, least);
        seenWhileHeld = seenCount();
        releasing = true;
        guard.reset();
        for (int t = 0; t < kThreads; ++t) returnedBeforeRelease[t] = logged[t];
        {
          const std::lock_guard lock(seenLock);
          for (int t = 0; t < kThreads; ++t) outAtRelease[t] = seen[t].size();
        }
        for (int t = 0; t < kThreads; ++t) least[t] = returnedBeforeRelease[t] + kAfter;
        waitUntilEach(logged, least);
        stop = true;
        for (std::thread& thread : threads) thread.join();
      }
      qInstallMessageHandler(qtTest);
      QCOMPARE(seenWhileHeld, 0);
      for (int t = 0; t < kThreads; ++t)
        QVERIFY2(
            outAtRelease[t] >= returnedBeforeRelease[t],
            qPrintable(QStringLiteral("round %1, thread %2: %3 messages logged when the release returned, "
                                      "%4 out")
                           .arg(round)
                           .arg(t)
                           .arg(returnedBeforeRelease[t])
                           .arg(outAtRelease[t])));
      const QString problem = outOfOrder(logged);
      QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: ").arg(round) + problem));
    }
  }
};

QTEST_APPLESS_MAIN(StartGuardTest)
#include "tst_startguard.moc"
