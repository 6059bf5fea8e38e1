#pragma once

#include <QLabel>
#include <QLatin1String>
#include <QRect>
#include <QString>

// Windows laid out at fixed places, as their designs give them: a control gets its object
// name (which tests and page files find it by) and its place in one call.
template <class W>
W* named(W* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

inline QLabel* label(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}
