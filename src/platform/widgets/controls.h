#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <initializer_list>

class QLabel;
class QMenu;
class QWidget;

// Properties of controls, in the program's units: places and sizes in twips
// within the container's client area, font sizes in points.
namespace platform {

// Gives a control its design name, by which tests and tools find it; returns the control.
template<class Control> Control *named(Control *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

void setBounds(QWidget *control, int left, int top, int width, int height);
QRect bounds(const QWidget *control);
// Places every control inside the container at its bounds again, as the
// pixels of a twip are now.
void placeAgain(QWidget *container);

// Shows or hides each control in turn.
void setVisible(std::initializer_list<QWidget *> controls, bool visible);

// Shows or hides top-level menus of a window's menu bar (not their popups).
void setMenusVisible(std::initializer_list<QMenu *> menus, bool visible);

// The faces the program asks for ("MS Sans Serif", "Arial") are mapped to
// installed faces with the same metrics, so texts fit the fixed label sizes.
QFont font(const QString &face, double points, bool bold = false, bool italic = false);
void setFont(QWidget *control, const QString &face, double points, bool bold = false,
             bool italic = false);
void setFontName(QWidget *control, const QString &face);
void setFontSize(QWidget *control, double points);
void setFontBold(QWidget *control, bool bold);

// The fore colour is the colour of text: a label's own, and that of every label
// inside a window or frame that sets none of its own. Buttons keep the
// toolkit's button text colour.
void setForeColor(QWidget *control, const QColor &color);
void setBackColor(QWidget *control, const QColor &color);

// The thin sunken border of a text box drawn around a label.
void setSingleBorder(QLabel *label);

} // namespace platform
