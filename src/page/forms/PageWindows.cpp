/*
 * Runs the line thickness dialog and ties the floating text panel to the page area. Changes made
 * in the panel refresh the area and run its edit hook, while the area's hooks call the panel's
 * sync().
 */
#include "page/forms/PageWindows.h"

#include "base/AppContext.h"
#include "page/DrawnLines.h"
#include "page/forms/PageArea.h"
#include "page/forms/TLineThicknessForm.h"
#include "page/forms/TTextEntryPanel.h"
#include "platform/Prompter.h"

#include <QPointer>

using namespace kv::base;
using namespace kv::page;

int AskLineThickness(AppContext& app, QWidget* parent)
{
    TLineThicknessForm dialog(parent);
    app.prompter.runModal(QString::fromLatin1(kLineThicknessDialogName),
                          [&dialog] { return dialog.exec(); });
    // Read after the modal run, while the dialog still exists, because the answer comes from its
    // result and its entry field.
    return dialog.chosenThickness();
}

TTextEntryPanel* InstallPageWindows(AppContext& app, QWidget* parent, PageArea* area)
{
    // The callbacks can outlive these widgets; a QPointer turns null when its widget is destroyed,
    // and they test for that.
    QPointer<QWidget> owner(parent);
    auto* panel = new TTextEntryPanel(app, parent);
    if (area) {
        QPointer<PageArea> view(area);
        panel->fromPageView = [view, owner](QPointF p) {
            return view && owner ? view->mapTo(owner.data(), p.toPoint()) : p.toPoint();
        };
        // A control of the panel may add, convert or remove the object: the layer strip
        // follows as after any edit on the page.
        panel->afterChange = [view] {
            if (!view)
                return;
            // This leads back to sync(), which never calls afterChange, so the two do not loop.
            view->refresh();
            if (view->afterEdit)
                view->afterEdit();
        };
        const std::function<void()> previousEdit = area->afterEdit;
        area->afterEdit = [previousEdit, panel] {
            if (previousEdit)
                previousEdit();
            panel->sync();
        };
        area->afterRefresh = [panel] { panel->sync(); };
    }
    return panel;
}
