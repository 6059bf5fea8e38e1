#pragma once

#include <QString>
#include <QWidget>

// A window made the first time it is needed and then kept as a child of the main window
// (found again by its object name), so it keeps its place and fields between openings.
// Without a parent (a headless caller) the window lives until it is closed. The form's
// constructor takes `args` and the parent.
template <class Form, class... Args>
Form* KeptWindow(QWidget* parent, const char* name, Args&... args)
{
    if (parent)
        if (Form* existing = parent->findChild<Form*>(QLatin1String(name),
                                                       Qt::FindDirectChildrenOnly))
            return existing;
    Form* form = new Form(args..., parent);
    if (!parent)
        form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}
