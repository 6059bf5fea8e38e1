#include "shell/MenuCommands.h"

#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/PageDocument.h"
#include "family/FamilyData.h"
#include "pagefile/CardPages.h"
#include "pagefile/NewMenu.h"

void SetSlideshowControlLink(AppContext& app, MenuHost& host, const QString& row)
{
    struct Link { const char* row; const char* pointer; const char* confirmation; };
    static constexpr Link kLinks[] = {
        {"Next", "Next", "Link to slideshow Next Image has been set"},
        {"Previous", "Previous", "Link to slideshow Previous Image has been set"},
        {"Show", "ShowSS", "Link to Show and Hide the Slideshow has been set"},
    };
    const Link* link = nullptr;
    for (const Link& l : kLinks)
        if (row == QLatin1String(l.row))
            link = &l;
    if (!link)
        return;
    PageDocument& page = app.page;
    const int c = page.currentGraphic;
    if (page.isObjectIndex(c) && page.graphic(c).linkType != 0 && page.graphic(c).linkType != 5) {
        app.prompter.message(QString::fromLatin1(kOtherLinkMessage));
        host.hideMenuPanels();
        return;
    }
    // The menus stay open, so the user can select an object and choose again.
    if (!page.isObjectIndex(c)) {
        app.prompter.message(QStringLiteral("No object is selected for control."));
        return;
    }
    if (!page.holderPresentFlags.slideshowHolder) {
        ShowAlert(app,
                  QStringLiteral("You must first add a Slideshow Holder before controls can be set"),
                  AlertKind::Information);
        return;
    }
    page.graphic(c).linkType = 5;
    page.graphic(c).linkPointer = QLatin1String(link->pointer);
    host.hideMenuPanels();
    ShowAlert(app, QLatin1String(link->confirmation), AlertKind::Information);
}

// These start new pages or arm canvas tools; they come with the new pages and the guides.

void SetCardPageSize(AppContext& app, MenuHost& host, const QString& row)
{
    const QSize sheet = CardSheetSize(row, app.menus.cardType);
    if (sheet.isEmpty())
        return;
    host.hideAllPanels();
    NewCardProject(app, sheet);
}

void SetUserGuideKind(AppContext& app, MenuHost& host, const QString& row)
{
    // The next drag on the page draws the guide's rectangle (the release adds it).
    host.hideMenuPanels();
    app.page.canvas.pickPointMode = true;
    app.menus.pickPointMode = true;
    app.desktop.setCursor(Qt::PointingHandCursor);
    app.page.canvas.guideRectKind = row == QLatin1String("Transparent") ? 11 : 10;
}


void NewMenuRow(AppContext& app, MenuHost& host, const QString& row)
{
    // Any [New] command with a text box selected keeps its first line as the person a
    // family tree is built for next.
    PageDocument& page = app.page;
    if (page.isObjectIndex(page.currentGraphic) && page.graphic(page.currentGraphic).typeID == 2)
        app.family.pendingTreePerson =
            page.graphic(page.currentGraphic).text.section(QLatin1Char('\r'), 0, 0);
    DoNewMenuItem(app, host, row);
}
