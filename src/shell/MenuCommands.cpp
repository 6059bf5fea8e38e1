#include "shell/MenuCommands.h"

#include "platform/Prompter.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/PageDocument.h"
#include "family/FamilyData.h"
#include "pagefile/CardPages.h"
#include "pagefile/NewMenu.h"

void SetSlideshowControlLink(AppContext& app, MenuHost&, const QString&)
{
    // The menus stay open, so the user can select an object and choose again. The link
    // itself is written into the object's record, which comes with the link kinds.
    if (app.page.currentGraphic == 0)
        app.prompter.message(QStringLiteral("No object is selected for control."));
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

void SetUserGuideKind(AppContext&, MenuHost&, const QString&) {}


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
