/*
 * Turns the text of a chosen menu row into its command: starting, opening, saving, closing,
 * exporting or printing a page, or quitting. The rows for new pages, Open Page, Open Recent Page,
 * Close Page and Quit first go through mayDiscard. New-page rows then clear pageChanged and lead
 * on to a second dropdown or to StartPicturePage. A page the user named is loaded by
 * openNamedPage, which records its path; the program's kept copies and the quick-recall page go
 * through openKeptPage, which does not. RecoveryProject.kvp links the two sides: closing or
 * starting a page can write it, and Restore Last Page opens it.
 */
#include "pagefile/NewMenu.h"

#include "base/Alerts.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "page/Confirmations.h"
#include "page/LayerStrip.h"
#include "page/PageDocument.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/Preferences.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pagefile/NewPages.h"
#include "pagefile/PageLifecycle.h"
#include "pagefile/PageReset.h"
#include "pagefile/PictureExport.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "render/RenderState.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

const char* const kStartNewPageQuestion =
    "There are changes to the current page that have not been saved.  Start a new page anyway?";
const char* const kQuitQuestion =
    "There are changes to the current image that have not been saved.  Close anyway?";

const char* const kClosePageQuestion =
    "There are changes to the current page that have not been saved.  Close the page anyway?";
const char* const kFileMissing = "Unable to locate the file you have selected.";

// The discard question: asked only for a changed page (and not for an empty one).
bool mayDiscard(AppContext& app, const char* question)
{
    // True lets the caller go on; on false the callers return and leave the page as it is. The
    // question is not reached when pageChanged is false.
    return !app.page.pageChanged || DoNonReversibleOperation(app, QString::fromLatin1(question));
}

// Shows the busy panel for the life of the object when the page was changed or opened.
struct StartingPanel
{
    AppContext& app;
    // Fixed at construction, so that the destructor hides the panel exactly when the constructor
    // showed it, even if the page's flags change in between.
    bool shown;
    explicit StartingPanel(AppContext& a)
        : app(a), shown(a.page.pageChanged || a.page.openedProject)
    {
        if (shown)
            ShowComputingPanel(app, QStringLiteral("Starting New Page"), true);
    }
    ~StartingPanel()
    {
        if (shown)
            ShowComputingPanel(app, QString(), false);
    }
};

void saveRecoveryCopy(AppContext& app)
{
    // The name is fixed, so each copy goes to the same file, the one Restore Last Page looks for.
    app.operations.savePageFile(app, app.paths.programDataDir + "RecoveryProject.kvp");
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// What every open that names its page does after the page was loaded.
void recordOpenedPage(AppContext& app, const QString& path)
{
    AddRecentPage(app, path);
    app.page.currentProjectSpec = path;
    app.page.lifecycle.currentPageDir = QFileInfo(path).absolutePath();
    // The folder is kept twice: with the page, and in the settings, where openPage takes it as the
    // starting folder of its chooser.
    app.settings.lastProjectDir = app.page.lifecycle.currentPageDir;
    app.page.lifecycle.captionName = path;
}

void sizeFields(AppContext& app)
{
    // At 300 pixels to the inch, a page of 2400 by 3000 shows as 8 by 10.
    SetProjectSizeTB(app, app.page.pageWidth / 300.0, app.page.pageHeight / 300.0);
}

// Opens a page file the user named, with its bookkeeping when it loaded.
void openNamedPage(AppContext& app, const QString& path)
{
    // A path from the recent pages can name a file that has been moved or deleted since it was
    // listed.
    if (!QFile::exists(path)) {
        ShowAlert(app, QString::fromLatin1(kFileMissing), AlertKind::Error);
        return;
    }
    // (A page that opens replaces the revert copy; one that fails leaves it to the page
    // still open.)
    OpenPageFile(app, path);
    // The outcome of the load is read from this flag, so it must be tested after OpenPageFile.
    // When the load fails, no recent page is added and no path or caption is recorded here.
    if (app.page.lifecycle.pageFileLoaded) {
        recordOpenedPage(app, path);
        sizeFields(app);
    }
}

void openPage(AppContext& app, MenuHost& host)
{
    // The remembered folder may have been removed since the last run; the chooser then starts in
    // the documents folder.
    QString start = app.settings.lastProjectDir;
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = documentsFolder();
    const QString file = app.prompter.chooseOpenFile(
        QStringLiteral("Open Page"), start, QString::fromLatin1(kPageFileFilter));
    if (file.isEmpty())
        return;
    // Remembered as soon as a file is chosen, so the next chooser starts there even when this page
    // does not load.
    app.settings.lastProjectDir = QFileInfo(file).absolutePath();
    host.hideMenuPanels();
    openNamedPage(app, file);
}

void closePage(AppContext& app, MenuHost& host)
{
    // With no page open there is nothing to ask about or keep, so the row just closes the menu.
    if (!app.page.lifecycle.projectOpened) {
        host.hideMenuPanels();
        return;
    }
    if (!mayDiscard(app, kClosePageQuestion))
        return;
    DeleteRevertCopy(app);
    // The copy has to be written here: the condition reads pageChanged, which is cleared next, and
    // ResetPage further down empties the page that is to be saved.
    if (app.page.pageChanged || app.page.openedProject)
        saveRecoveryCopy(app);
    app.page.pageChanged = false;
    host.hideAllPanels();
    app.page.lifecycle.projectOpened = false;
    ResetPage(app);
    app.page.graphicCount = 0;
    // ResetPage is followed by emptying the pictures by hand, so that no rendered image of the
    // closed page stays behind when the thumbnails are loaded again.
    app.render.pageImage = Bitmap();
    app.render.overlayImage = Bitmap();
    app.render.workBMP = Bitmap();
    LoadThumbnailImages(app);  // the strip shows no thumbnail of the closed page
    app.page.lifecycle.captionName = QStringLiteral("None");
}

// Opens a page kept in ProgramData ("Restore Last Page", "Reverse All Changes") or the
// quick-recall page; the caption, the current page and the recent pages stay.
void openKeptPage(AppContext& app, const QString& path)
{
    // The callers have already checked that the file exists, each with its own message, so there
    // is no check here.
    OpenPageFile(app, path);
    if (app.page.lifecycle.pageFileLoaded)
        sizeFields(app);
}

void printPage(AppContext& app)
{
    // Both flags are set before ApplyGraphics, because the picture saved for printing is the
    // workBMP that this render leaves.
    app.render.doHiResRender = true;
    app.render.hiResRequired = true;
    ApplyGraphics(app);
    const std::optional<QString> file = WorkingFolder::of(app).filePath(QStringLiteral("Print.jpg"));
    // The path can be absent, so it is tested before it is used; a missing path and a failed save
    // give the same message.
    if (!file || !app.render.workBMP.save(*file)) {
        ShowAlert(app, QStringLiteral("The page could not be prepared for printing."), AlertKind::Error);
        return;
    }
    // The picture opens in the desktop's picture viewer, which prints it; the path is one
    // argument, never read by a shell.
    OpenThroughDesktop(app, QUrl::fromLocalFile(*file),
                       QStringLiteral("The page could not be opened for printing."), AlertKind::Error);
}

}  // namespace

// Rows are matched by their exact text, so the three leading spaces of the new-page rows belong to
// the command. A row that matches no branch does nothing beyond registering the selected object.
void DoNewMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    PageDocument& page = app.page;
    // (The shell's route has kept a selected text box's first line for the family tree.)
    if (page.isObjectIndex(page.currentGraphic))
        RegisterSelectedGraphic(app);

    if (row == QLatin1String("   Color Background")) {
        if (!mayDiscard(app, kStartNewPageQuestion))
            return;
        { StartingPanel panel(app); }
        // Cleared only after the panel block, whose constructor reads this flag. From here on
        // mayDiscard asks nothing until the page is changed again.
        page.pageChanged = false;
        OpenSecondDropdown(app, host, QStringLiteral("Color Background"), 146);
    } else if (row == QLatin1String("   Greeting Card")) {
        if (!mayDiscard(app, kStartNewPageQuestion))
            return;
        {
            // The inner braces end the panel's life once the recovery copy is saved, so it is gone
            // before the dropdown opens.
            StartingPanel panel(app);
            DeleteRevertCopy(app);
            saveRecoveryCopy(app);
        }
        page.pageChanged = false;
        OpenSecondDropdown(app, host, QStringLiteral("Greeting Card"), 102);
    } else if (row == QLatin1String("   Matched Object Page")) {
        if (!mayDiscard(app, kStartNewPageQuestion))
            return;
        // Reads pageChanged, so it has to come before the flag is cleared below.
        if (page.pageChanged || page.openedProject)
            DeleteRevertCopy(app);
        { StartingPanel panel(app); }
        page.pageChanged = false;
        OpenSecondDropdown(app, host, QStringLiteral("Matched Object Page"), 180);
    } else if (row == QLatin1String("   Picture Page")) {
        if (!mayDiscard(app, kStartNewPageQuestion))
            return;
        {
            StartingPanel panel(app);
            saveRecoveryCopy(app);
        }
        page.pageChanged = false;
        host.hideAllPanels();
        StartPicturePage(app);
    } else if (row == QLatin1String("Open Page")) {
        if (mayDiscard(app, kStartNewPageQuestion))
            openPage(app, host);
    } else if (row == QLatin1String("Open Recent Page")) {
        if (!mayDiscard(app, kStartNewPageQuestion))
            return;
        // The discard question comes before the list, and an empty path means that no page was
        // chosen.
        const QString path = app.windows.chooseRecentPage(app);
        if (path.isEmpty())
            return;
        // The menus go before the page loads, so the busy panel shows over the page alone
        // (as after Open Page's chooser).
        host.hideMenuPanels();
        openNamedPage(app, path);
    } else if (row == QLatin1String("Save Page")) {
        host.hideMenuPanels();
        if (page.lifecycle.projectOpened) {
            // SavePageFileAs takes no argument for the kind of save; the request travels in this
            // flag, so a plain save lowers it first.
            page.quickRecallRequested = false;
            SavePageFileAs(app);
        }
    } else if (row == QLatin1String("Close Page")) {
        closePage(app, host);
    } else if (row == QLatin1String("Save for Quick Recall")) {
        host.hideMenuPanels();
        if (page.lifecycle.projectOpened) {
            page.quickRecallRequested = true;
            page.quickRecallSpec.clear();
            SavePageFileAs(app);
            // Lowered again so that a later save is not taken for a quick-recall one.
            page.quickRecallRequested = false;
        }
    } else if (row == QLatin1String("Open Quick Recall Page")) {
        // An empty path and one without ".kvp" both count as no page specified; a path that passes
        // must still lead to an existing file.
        if (page.quickRecallSpec.isEmpty() || !page.quickRecallSpec.contains(QLatin1String(".kvp")))
            ShowAlert(app, QStringLiteral("No page has been specified for Quick Recall"), AlertKind::Error);
        else if (!QFile::exists(page.quickRecallSpec))
            ShowAlert(app, QStringLiteral("Unable to locate Quick Recall Page. Use standard search methods to locate it."),
                      AlertKind::Error);
        else
            openKeptPage(app, page.quickRecallSpec);
    } else if (row == QLatin1String("Restore Last Page")) {
        const QString recovery = app.paths.programDataDir + "RecoveryProject.kvp";
        if (!QFile::exists(recovery)) {
            ShowAlert(app, QStringLiteral("Unable to locate the requested file."), AlertKind::Error);
            return;
        }
        openKeptPage(app, recovery);
    } else if (row == QLatin1String("Reverse All Changes")) {
        const QString revert = app.paths.programDataDir + "RevertKVP.kvp";
        if (!QFile::exists(revert)) {
            ShowAlert(app, QStringLiteral("Unable to reverse all changes to this project."), AlertKind::Error);
            return;
        }
        openKeptPage(app, revert);
    } else if (row == QLatin1String("Save Layout As a JPEG")) {
        // The JPEG row opens a further dropdown only for an open page; otherwise the menu just
        // closes.
        if (page.lifecycle.projectOpened)
            OpenSecondDropdown(app, host, QStringLiteral("Save As JPEG"), 142);
        else
            host.hideMenuPanels();
    } else if (row == QLatin1String("Save Layout As a PNG")) {
        host.hideMenuPanels();
        SaveLayoutAsPNG(app);
    } else if (row == QLatin1String("Print")) {
        host.hideMenuPanels();
        if (page.lifecycle.projectOpened)
            printPage(app);
    } else if (row == QLatin1String("Quit")) {
        // The window is told to close only after MayQuit has agreed.
        if (MayQuit(app))
            host.closeMainWindow();
    }
}

bool MayQuit(AppContext& app)
{
    // An unchanged page gives true without a question.
    return mayDiscard(app, kQuitQuestion);
}

void SelectCardFold(AppContext& app, MenuHost& host, const QString& row)
{
    // The fold is stored as 1 for a side fold and 2 for a top fold before the Card Size dropdown
    // opens. Any other row leaves cardType alone and opens nothing.
    if (row == QLatin1String("1/4 - Side Fold"))
        app.menus.cardType = 1;
    else if (row == QLatin1String("1/4 - Top Fold"))
        app.menus.cardType = 2;
    else
        return;
    OpenThirdDropdown(app, host, QStringLiteral("Card Size"), QStringLiteral("Card Size"), 144);
}

