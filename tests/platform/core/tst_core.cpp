/*
 * Checks rounding down and the random numbers of platform/core. Rounding is held to a table of
 * edge values; the generator is seeded by hand for a repeatable spread, while the shared
 * randomize() and rnd() are only asked not to repeat themselves.
 */
#include "platform/core/random.h"

#include <QTest>
#include <cmath>

class TestCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void floorInt_data();
    void floorInt();
    void generatorStaysInRangeAndSpreadsEvenly();
    void reseedsMomentsApartDiffer();
};

void TestCore::floorInt_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("floor");
    QTest::newRow("zero") << 0.0f << 0;
    // The nearest float under 30 is about 29.999998, which rounding to nearest would make 30.
    QTest::newRow("just below 30") << std::nextafter(30.0f, 0.0f) << 29;
    QTest::newRow("whole") << 17.0f << 17;
    QTest::newRow("negative fraction") << -0.5f << -1;
    QTest::newRow("largest 16-bit") << 32767.9f << 32767;
}

void TestCore::floorInt()
{
    QFETCH(float, x);
    QFETCH(int, floor);
    QCOMPARE(int(platform::floorInt(x)), floor);
}

void TestCore::generatorStaysInRangeAndSpreadsEvenly()
{
    platform::SplitMixRandom random;
    // A fixed seed gives the same counts on every run, so the limit below cannot fail by chance.
    random.seed(20261213);
    constexpr int buckets = 30;
    constexpr int draws = 30000;
    int counts[buckets] = {};
    for (int i = 0; i < draws; ++i) {
        const float r = random.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
        ++counts[int(std::floor(buckets * r))];
    }
    // Each bucket expects 30000 / 30 = 1000 draws, so 851 to 1149 pass.
    for (int count : counts)
        QVERIFY2(std::abs(count - draws / buckets) < 150, qPrintable(QString::number(count)));
}

void TestCore::reseedsMomentsApartDiffer()
{
    // Two draws in quick succession, each after a reseed, must not be forced to repeat.
    QList<float> firsts;
    for (int i = 0; i < 5; ++i) {
        platform::randomize();
        firsts.append(platform::rnd());
    }
    QVERIFY(std::adjacent_find(firsts.begin(), firsts.end()) == firsts.end());
}

QTEST_MAIN(TestCore)
#include "tst_core.moc"
