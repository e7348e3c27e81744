// glossamer-floor: what a Qt 6 Widgets window costs at rest when its
// one-second tick does less and less, for bench/run-floor.
//
//   glossamer-floor timer    the tick does nothing
//   glossamer-floor pixel    the tick repaints one pixel (no text)
//   glossamer-floor label    the tick writes the time into a label
//
// Like Glossamer it sends repaints without MIT-SHM, so the figures compare.

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <cstdio>

namespace {

class Pixel : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
    }
};

int usage()
{
    fprintf(stderr, "usage: glossamer-floor timer|pixel|label\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return usage();
    const QByteArray mode = argv[1];
    if (mode != "timer" && mode != "pixel" && mode != "label")
        return usage();
    qputenv("QT_XCB_NO_MITSHM", "1");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    QLabel label;
    Pixel pixel;
    QWidget *window = mode == "pixel" ? static_cast<QWidget *>(&pixel) : &label;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(13.5);
    font.setBold(true);
    label.setFont(font);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    window->setWindowTitle(QStringLiteral("Glossamer floor: ") + QString::fromLatin1(mode));
    window->resize(200, 40);
    window->show();

    QTimer timer;
    timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, window, [&] {
        if (mode == "pixel")
            pixel.update(0, 0, 1, 1);
        else if (mode == "label")
            label.setText(QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat));
    });
    timer.start(1000);
    return QApplication::exec();
}
