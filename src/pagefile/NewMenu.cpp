#include "pagefile/NewMenu.h"

#include "base/Alerts.h"
#include "page/Confirmations.h"
#include "page/PageDocument.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/Preferences.h"

namespace {

const char* const kStartNewPageQuestion =
    "There are changes to the current page that have not been saved.  Start a new page anyway?";
const char* const kQuitQuestion =
    "There are changes to the current image that have not been saved.  Close anyway?";

// The rows of [New] that start a new page through a second level, with its width.
struct NewPageRow { const char* row; const char* section; int listWidth; };
constexpr NewPageRow kNewPageRows[] = {
    {"   Color Background", "Color Background", 146},
    {"   Greeting Card", "Greeting Card", 102},
    {"   Matched Object Page", "Matched Object Page", 180},
};

}  // namespace

void DoNewMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    for (const NewPageRow& r : kNewPageRows) {
        if (row != QLatin1String(r.row))
            continue;
        if (app.page.pageChanged
            && !DoNonReversibleOperation(app, QString::fromLatin1(kStartNewPageQuestion)))
            return;
        OpenSecondDropdown(app, host, QLatin1String(r.section), r.listWidth);
        return;
    }
    if (row == QLatin1String("Save Layout As a JPEG")) {
        if (app.page.pageWidth > 0 && app.page.pageHeight > 0)
            OpenSecondDropdown(app, host, QStringLiteral("Save As JPEG"), 142);
        else
            host.hideMenuPanels();
        return;
    }
    if (row == QLatin1String("Quit")) {
        if (app.page.pageChanged
            && !DoNonReversibleOperation(app, QString::fromLatin1(kQuitQuestion)))
            return;
        host.closeMainWindow();
        return;
    }
    // Opening, saving, recall and printing come with the page files.
}

void SelectNewProjectSize(AppContext& app, MenuHost& host, const QString& row)
{
    // The print and screen sizes come in both orientations; the page rows, the panorama,
    // the square and the custom sizes fix their own.
    static const char* const kSizesWithOrientation[] = {
        "4:3 iPad/Tablet", "TV Mirroring", "16:9 Smartphone", "8 X 10",  "5 X 7",  "4 X 6",
        "8 X 11",          "8.5 X 11",     "8 X 12",          "11 X 14", "16 X 20"};
    for (const char* size : kSizesWithOrientation) {
        if (row == QLatin1String(size)) {
            OpenThirdDropdown(app, host, QStringLiteral("Orientation"),
                              QStringLiteral("Orientation"), 82);
            return;
        }
    }
}

void SelectCardFold(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("1/4 - Side Fold"))
        app.menus.cardType = 1;
    else if (row == QLatin1String("1/4 - Top Fold"))
        app.menus.cardType = 2;
    else
        return;
    OpenThirdDropdown(app, host, QStringLiteral("Card Size"), QStringLiteral("Card Size"), 144);
}

void NewHolderPage(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("  Book Holder")) {
        if (app.page.currentGraphic > 0 && app.services.registerSelectedGraphic)
            app.services.registerSelectedGraphic(app);
        if (GetBookHolderRatio(app) <= 0.0f) {
            ShowAlert(app,
                      QStringLiteral("There is currently no book ratio available to create new "
                                     "project.  First either add a book holder to this project "
                                     "or open a past project that contains a book holder."),
                      AlertKind::Information);
            return;
        }
        OpenThirdDropdown(app, host, QStringLiteral("Book Holder"),
                          QStringLiteral("Book Holder Page"), 160);
    }
    // The slideshow, photo and graphic message rows start a page through the colour panel.
}

void SaveAsJPEG(AppContext&, MenuHost&, const QString&)
{
    // The JPEG export comes with the page renderer.
}
