/*
 * Opens the menu editor, banner, QR code and Action Page windows, each fetched through KeptWindow
 * by object name. The banner dialog runs through the prompter's runModal; the others go through
 * showKept, which also lifts a window that is already open.
 */
#include "web/forms/MenuWindows.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "platform/Prompter.h"
#include "platform/forms/KeptWindow.h"
#include "web/forms/TBannerForm.h"
#include "web/forms/TInternetPageForm.h"
#include "web/forms/TMenuManagerForm.h"
#include "web/forms/TQRCodeForm.h"

using namespace kv::base;

namespace {

void showKept(QWidget* form)
{
    form->show();
    form->raise();
    form->activateWindow();
}

}  // namespace

void ShowMenuEditor(AppContext& app, QWidget* parent)
{
    auto* form = KeptWindow<TMenuManagerForm>(parent, "MenuManagerForm", app);
    form->open();
    showKept(form);
}

void ShowScrollingBanner(AppContext& app, QWidget* parent)
{
    auto* form = KeptWindow<TBannerForm>(parent, "BannerForm", app);
    form->fill(kv::web::BannerFieldsOf(app.page.webPage));
    app.prompter.runModal(QStringLiteral("TBannerForm"), [form] { return form->exec(); });
}

void ShowQRCodeMaker(AppContext& app, QWidget* parent)
{
    showKept(KeptWindow<TQRCodeForm>(parent, "QRCodeForm", app));
}

void ShowActionPageDialog(AppContext& app, QWidget* parent)
{
    auto* form = KeptWindow<TInternetPageForm>(parent, "InternetPageForm", app);
    // An already visible window stays where the user put it. For a parent at 0,0 of 1200 x 900 and
    // a form of 635 x 636, the centres are 599,449 and 317,317, so the form moves to 282,132.
    if (parent && !form->isVisible())
        form->move(parent->geometry().center() - form->rect().center());
    showKept(form);
}
