#pragma once

#include <QColorDialog>
#include <QString>

// The program's colour chooser (saturation and brightness square, hue bar, the colour's
// fields), embedded in a window rather than shown as a dialog of its own: the colour panel
// and the book editor's colour picker both use it.
inline QColorDialog* EmbeddedColorChooser(QWidget* parent, const char* name)
{
    auto* chooser = new QColorDialog(parent);
    chooser->setObjectName(QLatin1String(name));
    chooser->setWindowFlags(Qt::Widget);
    chooser->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    // Escape or Return in its fields ends the chooser as a dialog would end, hiding it
    // inside the window that holds it: it is shown again at once, and a popup holding it
    // closes, as Escape closes any popup.
    QObject::connect(chooser, &QDialog::finished, chooser, [chooser] {
        chooser->setVisible(true);
        if (QWidget* holder = chooser->window(); holder != chooser && holder->windowType() == Qt::Popup)
            holder->hide();
    });
    return chooser;
}
