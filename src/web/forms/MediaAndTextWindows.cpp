#include "web/forms/MediaAndTextWindows.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "platform/Prompter.h"
#include "web/forms/TMediaLinksForm.h"
#include "web/forms/TPopupTextForm.h"
#include "web/forms/TYTDefinitionForm.h"

namespace {

// Made the first time it is needed and then kept as a child of the main window, so the
// window keeps its place and fields between openings. Without a parent (a headless
// caller) a window lives until it is closed.
template <class Form>
Form* keptWindow(AppContext& app, QWidget* parent, const char* name)
{
    if (parent)
        if (Form* existing = parent->findChild<Form*>(QLatin1String(name),
                                                       Qt::FindDirectChildrenOnly))
            return existing;
    Form* form = new Form(app, parent);
    if (!parent)
        form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

}  // namespace

void ShowMediaLinksForm(AppContext& app, QWidget* parent, bool prefillFromSelection)
{
    auto* form = keptWindow<TMediaLinksForm>(app, parent, "MediaLinksForm");
    form->fillDefaults();
    if (prefillFromSelection && app.page.isObjectIndex(app.page.currentGraphic))
        form->prefill(app.page.graphic(app.page.currentGraphic));
    form->show();
    form->raise();
    form->activateWindow();
}

void ShowVideoLinkForm(AppContext& app, QWidget* parent)
{
    auto* form = keptWindow<TYTDefinitionForm>(app, parent, "YTDefinitionForm");
    form->prefill();
    app.prompter.runModal(QStringLiteral("TYTDefinitionForm"), [form] { return form->exec(); });
}

void ShowPopupTextForm(AppContext& app, QWidget* parent)
{
    auto* form = keptWindow<TPopupTextForm>(app, parent, "PopupTextForm");
    form->prefill(app.page.webPage.captionForPopupPhoto);
    app.prompter.runModal(QStringLiteral("TPopupTextForm"), [form] { return form->exec(); });
}
