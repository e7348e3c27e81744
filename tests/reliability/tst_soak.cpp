// A whole day of clock ticks on one window, as when the program is left
// running: across midnight, across a change to or from summer time and past a
// clock set back by hand. The window must not grow: neither its tree of live
// objects nor the heap. Runs with TZ=Europe/Berlin.

#include "fakeclock.h"
#include "fakerandom.h"
#include "mainwindow/frmmain.h"
#include "mainwindowstate.h"
#include "platform/platform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimeZone>
#include <QWindow>
#include <malloc.h>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's allocator interface, whose header GCC does not install.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int day = 86400;

// Bytes the program holds on the heap. Large blocks (a window's backing
// store) are mapped on their own and counted apart from the arena; glibc may
// move a block of the same size between the two once one has been freed, so
// only the sum is a fair count. Under AddressSanitizer the heap is the
// sanitizer's own and glibc's figures stand still, so ask the sanitizer.
qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// Every QObject alive under the application and its windows.
int liveObjects()
{
    int count = 1 + int(qApp->findChildren<QObject *>().size());
    for (const QWidget *window : QApplication::topLevelWidgets())
        count += 1 + int(window->findChildren<QObject *>().size());
    for (const QWindow *window : QGuiApplication::topLevelWindows())
        count += 1 + int(window->findChildren<QObject *>().size());
    return count;
}

struct Census
{
    int objects;
    qint64 heap;
};

Census takeCensus()
{
    // What a running program would have cleared by now: deferred deletes, repaints.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return {liveObjects(), heapInUse()};
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aDayOfTicksLeavesNothingBehind_data();
    void aDayOfTicksLeavesNothingBehind();

private:
    [[nodiscard]] bool tickFor(int seconds);
    QLabel *label(const char *name) const
    {
        return m_form->findChild<QLabel *>(QLatin1String(name));
    }

    std::unique_ptr<FakeClock> m_clock;
    // Counted in seconds since the epoch: the local time of day repeats an
    // hour when the clocks go back, and the clock must go on all the same.
    qint64 m_now = 0;
    std::unique_ptr<FakeRandom> m_random;
    std::unique_ptr<FrmMain> m_form;
};

void TestSoak::initTestCase()
{
    // Without the zone's rules the day would have no change of summer time.
    const QDateTime before(QDate(2026, 3, 29), QTime(1, 0));
    const QDateTime after(QDate(2026, 3, 29), QTime(3, 0));
    QVERIFY2(after.offsetFromUtc() - before.offsetFromUtc() == 3600,
             "local time must follow Europe/Berlin: run with TZ=Europe/Berlin (package tzdata)");
}

void TestSoak::aDayOfTicksLeavesNothingBehind_data()
{
    QTest::addColumn<QDateTime>("start");
    // Noon on the Saturday before the last Sunday of March and of October.
    QTest::newRow("clocks go forward") << QDateTime(QDate(2026, 3, 28), QTime(12, 0));
    QTest::newRow("clocks go back") << QDateTime(QDate(2026, 10, 24), QTime(12, 0));
}

void TestSoak::aDayOfTicksLeavesNothingBehind()
{
    QFETCH(QDateTime, start);
    m_clock = std::make_unique<FakeClock>(start);
    m_random = std::make_unique<FakeRandom>();
    m_form = std::make_unique<FrmMain>();
    platform::loadAndShow(m_form.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    auto *full = m_form->findChild<QAction *>(QStringLiteral("MnuFull"));
    auto *reduced = m_form->findChild<QAction *>(QStringLiteral("MnuReduced"));

    // A few minutes in each layout first, so that what is built once and
    // kept (glyphs of every digit, the layouts' fonts) is there before counting.
    m_now = start.toSecsSinceEpoch() - 600;
    QVERIFY(tickFor(300));
    reduced->trigger();
    QVERIFY(tickFor(300));
    full->trigger();
    const Census before = takeCensus();

    // Half the day in each layout: midnight falls in the first half, the
    // change of summer time early in the second; six hours before the end
    // the user sets the clock back an hour.
    QSet<QString> dates;
    dates << label("lblDate")->text();
    QVERIFY(tickFor(day / 2));
    dates << label("lblDate")->text();
    reduced->trigger();
    QVERIFY(tickFor(day / 4));
    const QString timeBeforeSetBack = label("lblTime")->text();
    m_now -= 3600;
    QVERIFY(tickFor(1));
    QCOMPARE_NE(label("lblTime")->text(), timeBeforeSetBack);
    QVERIFY(tickFor(day / 4 - 1));
    full->trigger();
    dates << label("lblDate")->text();
    QCOMPARE(dates.size(), 2);
    const Census after = takeCensus();

    qInfo("live objects %d before, %d after; heap in use %lld bytes before, %lld after (%+lld)",
          before.objects, after.objects, before.heap, after.heap, after.heap - before.heap);
    QCOMPARE(after.objects, before.objects);
    // The smallest block the allocator hands out takes 32 bytes, so one block
    // kept per tick would be 2.7 MB by the end of the day and one per minute
    // still 46 kB. Below 16 kB lies the allocator's own noise: a buffer that
    // grew to fit a longer date, a cache that reached its bound.
    QVERIFY2(after.heap - before.heap < 16 * 1024, "the heap grew over the day");

    m_form.reset();
    m_random.reset();
    m_clock.reset();
}

// Ticks once a second of the clock, as the timer does, with the event loop
// running in between to repaint what changed.
bool TestSoak::tickFor(int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        m_clock->set(QDateTime::fromSecsSinceEpoch(++m_now));
        if (!tick(*m_form))
            return false;
        QCoreApplication::processEvents();
    }
    return label("lblTime")->text() == platform::timeText()
        && label("lblTimeSm")->text() == platform::timeText()
        && label("lblDate")->text() == platform::dateText();
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
