#include "controls.h"

#include "screen.h"

#include <QLabel>
#include <QMenu>

namespace platform {

namespace {

// The faces the program is designed in are not free; Liberation Sans has
// their metrics. Asking for it by name, rather than through Qt's substitution
// table, spares a search of the whole font list for a face that is never
// there: every new font would otherwise pay for it at start-up. Where it is
// missing, fontconfig's metric aliases lead on to Arimo or Arial.
QString installedFace(const QString &face)
{
    if (face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return face;
}

// The bounds a control was given, kept on it so that it can be placed again
// where a twip comes to another number of pixels.
constexpr char boundsInTwips[] = "glossamerBoundsInTwips";

} // namespace

void setBounds(QWidget *control, int left, int top, int width, int height)
{
    control->setProperty(boundsInTwips, QRect(left, top, width, height));
    control->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

void placeAgain(QWidget *container)
{
    for (QWidget *control : container->findChildren<QWidget *>()) {
        const QVariant twips = control->property(boundsInTwips);
        if (twips.isValid()) {
            const QRect r = twips.toRect();
            setBounds(control, r.x(), r.y(), r.width(), r.height());
        }
    }
}

QRect bounds(const QWidget *control)
{
    const QRect r = control->geometry();
    return {toTwips(r.x()), toTwips(r.y()), toTwips(r.width()), toTwips(r.height())};
}

void setVisible(std::initializer_list<QWidget *> controls, bool visible)
{
    for (QWidget *control : controls)
        control->setVisible(visible);
}

void setMenusVisible(std::initializer_list<QMenu *> menus, bool visible)
{
    for (QMenu *menu : menus)
        menu->menuAction()->setVisible(visible);
}

QFont font(const QString &face, double points, bool bold, bool italic)
{
    QFont f(installedFace(face));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void setFont(QWidget *control, const QString &face, double points, bool bold, bool italic)
{
    control->setFont(font(face, points, bold, italic));
}

void setFontName(QWidget *control, const QString &face)
{
    QFont f = control->font();
    f.setFamily(installedFace(face));
    control->setFont(f);
}

void setFontSize(QWidget *control, double points)
{
    QFont f = control->font();
    f.setPointSizeF(points);
    control->setFont(f);
}

void setFontBold(QWidget *control, bool bold)
{
    QFont f = control->font();
    f.setBold(bold);
    control->setFont(f);
}

void setForeColor(QWidget *control, const QColor &color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, color);
    control->setPalette(p);
}

void setBackColor(QWidget *control, const QColor &color)
{
    QPalette p = control->palette();
    p.setColor(control->backgroundRole(), color);
    control->setPalette(p);
    control->setAutoFillBackground(true);
}

void setSingleBorder(QLabel *label)
{
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
}

} // namespace platform
