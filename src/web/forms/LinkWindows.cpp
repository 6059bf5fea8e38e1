#include "web/forms/LinkWindows.h"

#include "base/AppContext.h"
#include "platform/Prompter.h"
#include "web/forms/LinkDialogs.h"
#include "web/forms/MediaAndTextWindows.h"

#include <QWidget>

using namespace kv::base;

namespace {

// Each dialog is a child of the main window, made the first time it is needed and then
// kept, so its fields keep what they held. Without a parent (a headless caller) a dialog
// lives until it is closed.
template <class Form>
Form* keptDialog(AppContext& app, QWidget* parent, const char* name)
{
    if (parent)
        if (Form* existing = parent->findChild<Form*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            return existing;
    Form* form = new Form(app, parent);
    if (!parent)
        form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

template <class Form>
void showPrefilled(AppContext& app, QWidget* parent, const char* name)
{
    Form* form = keptDialog<Form>(app, parent, name);
    form->prefill();
    form->show();
    form->raise();
    form->activateWindow();
}

}  // namespace

void ShowLinkDialog(AppContext& app, QWidget* parent, int kind)
{
    switch (kind) {
    case 1: showPrefilled<TAudioFileManagerForm>(app, parent, "AudioFileManagerForm"); return;
    case 3: showPrefilled<TTagPageLinkForm>(app, parent, "TagPageLinkForm"); return;
    case 8: showPrefilled<TPDFForm>(app, parent, "PDFForm"); return;
    case 9: showPrefilled<TTagEmailManagerForm>(app, parent, "TagEmailManagerForm"); return;
    case 10: showPrefilled<THTMLInsertManagerForm>(app, parent, "HTMLInsertManagerForm"); return;
    case 16: {
        // The [Link] menu's embedded page is never a popup photo's page.
        auto* form = keptDialog<TEmbeddedPageForm>(app, parent, "EmbeddedPageForm");
        form->forPopupPhoto = false;
        form->prefill();
        form->show();
        form->raise();
        form->activateWindow();
        return;
    }
    case 17: showPrefilled<TTagURLLinkForm>(app, parent, "TagURLLinkForm"); return;
    default: break;
    }
    switch (kind) {
    case 2: ShowPopupTextForm(app, parent); return;
    case 7: ShowVideoLinkForm(app, parent); return;
    case 11: ShowMediaLinksForm(app, parent, true); return;
    default: return;
    }
}
