// The guard that holds Qt's messages while the platform starts, when Qt logs from threads of its own
// meanwhile: every message comes out once the platform has started, none lost or torn, each thread's in
// its order.
#include <QtTest>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/DisplayConnectGuard.h"

namespace {

std::mutex seenLock;
QStringList seen;

void collect(QtMsgType, const QMessageLogContext&, const QString& text) {
  const std::lock_guard lock(seenLock);
  seen << text;
}

}  // namespace

class StartGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void messagesFromThreads() {
    constexpr int kThreads = 8;
    constexpr int kMessages = 2000;
    const QtMessageHandler qtTest = qInstallMessageHandler(collect);
    {
      // A platform that needs no display: the guard connects to none.
      const DesktopSession session(QStringLiteral("カサリンド"), QStringLiteral("Kasarindo"),
                                   QStringLiteral("offscreen"), QString());
      const DisplayConnectGuard guard(session);
      std::vector<std::thread> threads;
      for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
          for (int i = 0; i < kMessages; ++i) qWarning("thread %d message %d", t, i);
        });
      for (std::thread& thread : threads) thread.join();
      QVERIFY(seen.isEmpty());
    }
    qInstallMessageHandler(qtTest);
    QCOMPARE(seen.size(), kThreads * kMessages);
    for (int t = 0; t < kThreads; ++t) {
      const QStringList own = seen.filter(QRegularExpression(QStringLiteral("^thread %1 ").arg(t)));
      QCOMPARE(own.size(), kMessages);
      for (int i = 0; i < kMessages; ++i)
        QCOMPARE(own[i], QStringLiteral("thread %1 message %2").arg(t).arg(i));
    }
  }
};

QTEST_APPLESS_MAIN(StartGuardTest)
#include "tst_startguard.moc"
