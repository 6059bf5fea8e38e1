#pragma once

#include "platform/OpenForms.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace kv::platform {

// Keeps a dialog window's flag in `forms`: raised when the window is shown, lowered when it
// hides or closes. Installed once, in the window's constructor; it lives as the window's child.
class OpenFormFlag : public QObject
{
public:
    OpenFormFlag(OpenForms& forms, QWidget* window, const QString& name)
        : QObject(window), mForms(forms), mWindow(window), mName(name)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mWindow) {
            if (event->type() == QEvent::Show) {
                QPointer<QWidget> window = mWindow;
                mForms.setOpen(mName, [window] {
                    if (window)
                        window->close();
                });
            } else if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
                mForms.setClosed(mName);
            }
        }
        return false;
    }

private:
    OpenForms& mForms;
    QWidget* mWindow;
    QString mName;
};

// The one line a dialog's constructor adds.
inline void TrackOpenForm(OpenForms& forms, QWidget* window, const QString& name)
{
    new OpenFormFlag(forms, window, name);
}

}  // namespace kv::platform
