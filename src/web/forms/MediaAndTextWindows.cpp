/*
 * Opens the media link, video link and popup text windows, each fetched through KeptWindow by its
 * object name and filled again before it appears. The media window is simply shown and raised,
 * while the other two pass their exec call to the prompter's runModal under a fixed dialog name.
 */
#include "web/forms/MediaAndTextWindows.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "platform/Prompter.h"
#include "platform/forms/KeptWindow.h"
#include "web/forms/TMediaLinksForm.h"
#include "web/forms/TPopupTextForm.h"
#include "web/forms/TYTDefinitionForm.h"

using namespace kv::base;

void ShowMediaLinksForm(AppContext& app, QWidget* parent, bool prefillFromSelection)
{
    auto* form = KeptWindow<TMediaLinksForm>(parent, "MediaLinksForm", app);
    form->fillDefaults();
    // The defaults go in first, so without a valid selected object the window still opens usable,
    // on them alone.
    if (prefillFromSelection && app.page.isObjectIndex(app.page.currentGraphic))
        form->prefill(app.page.graphic(app.page.currentGraphic));
    form->show();
    form->raise();
    form->activateWindow();
}

void ShowVideoLinkForm(AppContext& app, QWidget* parent)
{
    auto* form = KeptWindow<TYTDefinitionForm>(parent, "YTDefinitionForm", app);
    form->prefill();
    app.prompter.runModal(QStringLiteral("TYTDefinitionForm"), [form] { return form->exec(); });
}

void ShowPopupTextForm(AppContext& app, QWidget* parent)
{
    auto* form = KeptWindow<TPopupTextForm>(parent, "PopupTextForm", app);
    form->prefill(app.page.webPage.captionForPopupPhoto);
    app.prompter.runModal(QStringLiteral("TPopupTextForm"), [form] { return form->exec(); });
}
