#include "shell/MenuCommands.h"

#include "platform/Prompter.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/PageDocument.h"

void SetSlideshowControlLink(AppContext& app, MenuHost&, const QString&)
{
    // The menus stay open, so the user can select an object and choose again. The link
    // itself is written into the object's record, which comes with the link kinds.
    if (app.page.currentGraphic == 0)
        app.prompter.message(QStringLiteral("No object is selected for control."));
}

// These start new pages or arm canvas tools; they come with the new pages and the guides.

void SetCardPageSize(AppContext&, MenuHost&, const QString&) {}

void SetNewPageOrientation(AppContext&, MenuHost&, const QString&) {}

void SetUserGuideKind(AppContext&, MenuHost&, const QString&) {}

void SetBookHolderPageKind(AppContext&, MenuHost&, const QString&) {}
