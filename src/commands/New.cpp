/*
 * Carries out the menu commands that start, open, save, export, print and close pages. The
 * handlers that start a page from the first list, open a chosen or recent page, close or quit go
 * through mayDiscard, which asks when lifecycle.pageChanged is set. That flag is cleared after the
 * busy panel and the recovery copy, because both belong to the old page's state. A new page may
 * take several menu clicks, and what one click chose is kept in the application context or the
 * document for the next. Loads report their success through lifecycle.pageFileLoaded.
 */
#include "commands/New.h"

#include "commands/MenuCommand.h"
#include "family/FamilyData.h"
#include "page/PageDocument.h"
#include "pagefile/CardPages.h"

#include "base/Alerts.h"
#include "page/Confirmations.h"
#include "page/LayerStrip.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/PageSizeFields.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/MenuHost.h"
#include "page/Selection.h"
#include "base/Preferences.h"
#include "page/WorkingFolder.h"
#include "pagefile/NewPages.h"
#include "pagefile/OpenAndSave.h"
#include "pagefile/PageReset.h"
#include "pagefile/PictureExport.h"
#include "pixels/JpegFiles.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "render/RenderState.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::pagefile;

namespace kv::commands {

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
    // True means go on. The short circuit keeps an unchanged page from raising the question at
    // all.
    return !app.lifecycle.pageChanged || DoNonReversibleOperation(app.doc, app.prompter, QString::fromLatin1(question));
}

// Shows the busy panel for the life of the object when the page was changed or opened.
struct StartingPanel
{
    AppContext& app;
    // Decided once at construction, so the destructor hides exactly what was shown even if the
    // lifecycle flags change in between.
    bool shown;
    explicit StartingPanel(AppContext& a)
        : app(a), shown(a.lifecycle.pageChanged || a.lifecycle.openedProject)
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

// Writes the file that RestoreLastPage opens, so it has to run while the old page is still loaded.
void saveRecoveryCopy(AppContext& app)
{
    app.operations.savePageFile(app.paths.programDataDir + "RecoveryProject.kvp");
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// What every open that names its page does after the page was loaded.
void recordOpenedPage(AppContext& app, const QString& path)
{
    AddRecentPage(app.paths, app.settings.recentPages, path);
    app.page.currentProjectSpec = path;
    app.lifecycle.currentPageDir = QFileInfo(path).absolutePath();
    app.settings.lastProjectDir = app.lifecycle.currentPageDir;
    app.lifecycle.captionName = path;
}

void sizeFields(AppContext& app)
{
    // Dividing by a double keeps the fraction: a pageWidth of 2550 gives 8.5.
    SetProjectSizeTB(app.doc, app.page.pageWidth / 300.0, app.page.pageHeight / 300.0);
}

// Opens a page file the user named, with its bookkeeping when it loaded.
void openNamedPage(AppContext& app, const QString& path)
{
    // A missing file ends here, before the page still open or its bookkeeping is touched.
    if (!QFile::exists(path)) {
        ShowAlert(app, QString::fromLatin1(kFileMissing), AlertKind::Error);
        return;
    }
    // (A page that opens replaces the revert copy; one that fails leaves it to the page
    // still open.)
    OpenPageFile(app, path);
    // The path is recorded only after a successful load, so a file that fails to open does not
    // become the current page or enter the recent pages.
    if (app.lifecycle.pageFileLoaded) {
        recordOpenedPage(app, path);
        sizeFields(app);
    }
}

// What "Open Page" does with the file the dialog gave.
void openChosenPage(AppContext& app, MenuHost& host, const QString& file)
{
    // Set before the load, so the next dialog starts in this folder even when the file turns out
    // not to open.
    app.settings.lastProjectDir = QFileInfo(file).absolutePath();
    host.hideMenuPanels();
    openNamedPage(app, file);
}

void openPage(AppContext& app, MenuHost& host)
{
    QString start = app.settings.lastProjectDir;
    // The remembered folder may have been removed or never set; the dialog then starts in the
    // documents folder.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = documentsFolder();
    const QString file = app.prompter.chooseOpenFile(
        QStringLiteral("Open Page"), start, QString::fromLatin1(kPageFileFilter));
    // An empty name means no file was chosen: the menus stay open and the page stays as it is.
    if (file.isEmpty())
        return;
    openChosenPage(app, host, file);
}

// The order matters here. The recovery copy is written while the page and its flags are intact;
// then the flags are cleared, the page is reset and the images are emptied, and the thumbnails are
// loaded last so that they reflect the emptied page. Refusing the question leaves everything in
// place, menus included.
void closePage(AppContext& app, MenuHost& host)
{
    if (!app.lifecycle.projectOpened) {
        host.hideMenuPanels();
        return;
    }
    if (!mayDiscard(app, kClosePageQuestion))
        return;
    DeleteRevertCopy(app.paths);
    // A page opened from a file is kept too, even when it was not changed.
    if (app.lifecycle.pageChanged || app.lifecycle.openedProject)
        saveRecoveryCopy(app);
    app.lifecycle.pageChanged = false;
    host.hideAllPanels();
    app.lifecycle.projectOpened = false;
    ResetPage(app);
    app.page.graphicCount = 0;
    app.doc.pageImage = Bitmap();
    app.doc.overlayImage = Bitmap();
    app.render.pageComposite = Bitmap();
    LoadThumbnailImages(app.doc);  // the strip shows no thumbnail of the closed page
    app.lifecycle.captionName = QStringLiteral("None");
}

// Opens a page kept in ProgramData ("Restore Last Page", "Reverse All Changes") or the
// quick-recall page; the caption, the current page and the recent pages stay.
void openKeptPage(AppContext& app, const QString& path)
{
    OpenPageFile(app, path);
    if (app.lifecycle.pageFileLoaded)
        sizeFields(app);
}

void printPage(AppContext& app)
{
    // Composing comes first because the save below writes render.pageComposite.
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
    const std::optional<QString> file = app.doc.folder.filePath(QStringLiteral("Print.jpg"));
    // The path is optional, and it is tested before it is dereferenced. Without a path or a
    // written file the viewer is not started.
    if (!file || !pixels::SaveBitmapFile(app.render.pageComposite, *file)) {
        ShowAlert(app, QStringLiteral("The page could not be prepared for printing."), AlertKind::Error);
        return;
    }
    // The picture opens in the desktop's picture viewer, which prints it; the path is one
    // argument, never read by a shell.
    OpenThroughDesktop(app, QUrl::fromLocalFile(*file),
                       QStringLiteral("The page could not be opened for printing."), AlertKind::Error);
}

// [Save As JPEG]: the panels close once the file name is chosen.
void saveAsJpeg(AppContext& app, MenuHost& host, JpegExportChoice choice)
{
    // Without a choice the panels stay open and no file is written.
    if (const std::optional<JpegExport> chosen = ChooseJpegExport(app, choice)) {
        host.hideAllPanels();
        SaveAsJPEG(app.doc, app.render, app.prompter, *chosen);
    }
}

// Asks for the orientation of the new page: the [Orientation] list of that width.
void askNewPageOrientation(AppContext& app, MenuHost& host, int listWidth)
{
    OpenThirdDropdown(app, host, QStringLiteral("Orientation"), QStringLiteral("Orientation"),
                      listWidth);
}

}  // namespace

void KeepSelectionForNewPage(AppContext& app, MenuHost&, const MenuCommand&)
{
    // A selected text box's first line is the person a family tree is built for next.
    Page& page = app.page;
    // The index is checked before graphic() is called with it, as there may be no current object.
    // section() takes the text before the first carriage return, so "Name\rDates" gives "Name",
    // and a text with no return is taken whole.
    if (page.isObjectIndex(page.currentGraphic) && page.graphic(page.currentGraphic).typeID == ObjectKind::TextBox)
        app.family.pendingTreePerson =
            page.graphic(page.currentGraphic).text.section(QLatin1Char('\r'), 0, 0);
    app.doc.commitSelection();
}

// Unlike the greeting card and picture commands, this one writes no recovery copy. The size is
// chosen in the list opened at the end, whose rows ChooseBackgroundSize handles.
void NewColorBackgroundPage(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    if (!mayDiscard(app, kStartNewPageQuestion))
        return;
    { StartingPanel panel(app); }
    // The panel's constructor reads this flag, so clearing it earlier could keep the panel from
    // showing. Once it is cleared, mayDiscard lets later commands pass without asking until the
    // page changes again.
    app.lifecycle.pageChanged = false;
    OpenSecondDropdown(app, host, QStringLiteral("Color Background"), row.listWidth);
}

void NewGreetingCard(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    if (!mayDiscard(app, kStartNewPageQuestion))
        return;
    {
        StartingPanel panel(app);
        DeleteRevertCopy(app.paths);
        saveRecoveryCopy(app);
    }
    app.lifecycle.pageChanged = false;
    OpenSecondDropdown(app, host, QStringLiteral("Greeting Card"), row.listWidth);
}

void NewMatchedObjectPage(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    if (!mayDiscard(app, kStartNewPageQuestion))
        return;
    // Tests the old page's flags, so it must stay ahead of the line that clears pageChanged.
    if (app.lifecycle.pageChanged || app.lifecycle.openedProject)
        DeleteRevertCopy(app.paths);
    { StartingPanel panel(app); }
    app.lifecycle.pageChanged = false;
    OpenSecondDropdown(app, host, QStringLiteral("Matched Object Page"), row.listWidth);
}

// Has no second list: once the recovery copy is written and the panels are hidden, the picture
// page starts at once.
void NewPicturePage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    if (!mayDiscard(app, kStartNewPageQuestion))
        return;
    {
        StartingPanel panel(app);
        saveRecoveryCopy(app);
    }
    app.lifecycle.pageChanged = false;
    host.hideAllPanels();
    StartPicturePage(app);
}

void OpenPage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    if (mayDiscard(app, kStartNewPageQuestion))
        openPage(app, host);
}

// Shares openChosenPage with the file dialog. The name is made absolute first, so the path put in
// the recent pages does not depend on the working directory.
void OpenPageFromCommandLine(AppContext& app, MenuHost& host, const QString& file)
{
    if (mayDiscard(app, kStartNewPageQuestion))
        openChosenPage(app, host, QFileInfo(file).absoluteFilePath());
}

void OpenRecentPage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    if (!mayDiscard(app, kStartNewPageQuestion))
        return;
    const QString path = app.windows.chooseRecentPage();
    // Leaving the chooser without a page keeps the menus open.
    if (path.isEmpty())
        return;
    // The menus go before the page loads, so the busy panel shows over the page alone
    // (as after Open Page's chooser).
    host.hideMenuPanels();
    openNamedPage(app, path);
}

void SavePage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    if (app.lifecycle.projectOpened) {
        // SavePageFileAs receives nothing but the context, so this flag is how it can tell an
        // ordinary save from one for quick recall.
        app.command.quickRecallRequested = false;
        SavePageFileAs(app);
    }
}

void ClosePage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    closePage(app, host);
}

// The flag is raised just for the one call and lowered afterwards, so that later saves are
// ordinary ones. The old path is cleared beforehand; if the save sets no new one,
// OpenQuickRecallPage reports that no page has been specified.
void SaveForQuickRecall(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    if (app.lifecycle.projectOpened) {
        app.command.quickRecallRequested = true;
        app.command.quickRecallSpec.clear();
        SavePageFileAs(app);
        app.command.quickRecallRequested = false;
    }
}

void OpenQuickRecallPage(AppContext& app, MenuHost&, const MenuCommand&)
{
    // The path must contain ".kvp" in lower case, and the file is looked for only after that, so
    // an unset path and a vanished file get different messages.
    if (app.command.quickRecallSpec.isEmpty() || !app.command.quickRecallSpec.contains(QLatin1String(".kvp")))
        ShowAlert(app, QStringLiteral("No page has been specified for Quick Recall"), AlertKind::Error);
    else if (!QFile::exists(app.command.quickRecallSpec))
        ShowAlert(app, QStringLiteral("Unable to locate Quick Recall Page. Use standard search methods to locate it."),
                  AlertKind::Error);
    else
        openKeptPage(app, app.command.quickRecallSpec);
}

void RestoreLastPage(AppContext& app, MenuHost&, const MenuCommand&)
{
    // The same file name as in saveRecoveryCopy; the two must change together.
    const QString recovery = app.paths.programDataDir + "RecoveryProject.kvp";
    if (!QFile::exists(recovery)) {
        ShowAlert(app, QStringLiteral("Unable to locate the requested file."), AlertKind::Error);
        return;
    }
    openKeptPage(app, recovery);
}

void ReverseAllChanges(AppContext& app, MenuHost&, const MenuCommand&)
{
    const QString revert = app.paths.programDataDir + "RevertKVP.kvp";
    // With no revert file the command ends in an alert and the open page stays as it is.
    if (!QFile::exists(revert)) {
        ShowAlert(app, QStringLiteral("Unable to reverse all changes to this project."), AlertKind::Error);
        return;
    }
    openKeptPage(app, revert);
}

// Writes no file itself: it opens the list of sizes, whose rows SaveAsJpegOfSize handles. With no
// page open the menus just close.
void SaveLayoutAsJpeg(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    if (app.lifecycle.projectOpened)
        OpenSecondDropdown(app, host, QStringLiteral("Save As JPEG"), row.listWidth);
    else
        host.hideMenuPanels();
}

// One handler serves seven rows and tells them apart by the row's id. The ids in the table are
// distinct, so at most one export runs, and an id not listed does nothing. A new size needs an
// entry here as well as its menu row.
void SaveAsJpegOfSize(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    using C = CommandId;
    using J = JpegExportChoice;
    static constexpr std::pair<C, J> kSizes[] = {
        {C::SaveAsJPEGFullSize, J::FullSize},       {C::SaveAsJPEGHalfSize, J::HalfSize},
        {C::SaveAsJPEGThirdSize, J::ThirdSize},     {C::SaveAsJPEGQuarterSize, J::QuarterSize},
        {C::SaveAsJPEGSixthSize, J::SixthSize},     {C::SaveAsJPEGAsAFacebookPanorama, J::FacebookPanorama},
        {C::SaveAsJPEGUserDefined, J::UserDefined},
    };
    for (const auto& [id, size] : kSizes)
        if (id == row.id)
            saveAsJpeg(app, host, size);
}

void SaveLayoutAsPng(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    SaveLayoutAsPNG(app);
}

void PrintPage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    if (app.lifecycle.projectOpened)
        printPage(app);
}

void Quit(AppContext& app, MenuHost& host, const MenuCommand&)
{
    if (MayQuit(app))
        host.closeMainWindow();
}

// Holds the question apart from the closing: it closes nothing itself, and Quit acts on the
// answer.
bool MayQuit(AppContext& app)
{
    return mayDiscard(app, kQuitQuestion);
}

// Same As Previous and Custom Size hide the panels and finish without the orientation list. A row
// in kSizes hands its numbers to ChooseNewPageSize and asks for the orientation only if that
// returns true. An id that is in neither group goes straight to the orientation list.
void ChooseBackgroundSize(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    using C = CommandId;
    struct Size { C id; NewPageSizeChoice size; };
    static constexpr Size kSizes[] = {
        {C::ColorBackground43IPadPerTablet, {6, -1, false}},   {C::ColorBackgroundTVMirroring, {18, -1, false}},
        {C::ColorBackground169Smartphone, {7, -1, false}},     {C::ColorBackground12X12Square, {1, 0, false}},
        {C::ColorBackgroundVerticalPhonePage, {10, 1, true}},  {C::ColorBackgroundVerticalPadPage, {6, 1, true}},
        {C::ColorBackgroundDesktopPerPadPage, {11, 0, true}},  {C::ColorBackgroundSquarePage, {19, 1, true}},
        {C::ColorBackgroundFacebookPanorama, {17, 0, false}},  {C::ColorBackground8X10, {2, -1, false}},
        {C::ColorBackground5X7, {3, -1, false}},               {C::ColorBackground4X6, {4, -1, false}},
        {C::ColorBackground8X11, {5, -1, false}},              {C::ColorBackground8HalfX11, {16, -1, false}},
        {C::ColorBackground8X12, {11, -1, false}},             {C::ColorBackground11X14, {12, -1, false}},
        {C::ColorBackground16X20, {13, -1, false}},
    };
    if (row.id == C::ColorBackgroundSameAsPrevious) {
        host.hideAllPanels();
        return NewPageSameAsPrevious(app.doc, app.windows, app.prompter);
    }
    if (row.id == C::ColorBackgroundCustomSize) {
        host.hideAllPanels();
        return NewPageOfCustomSize(app.doc, app.windows);
    }
    for (const Size& s : kSizes) {
        if (s.id != row.id)
            continue;
        // Rows with a true third value, such as the square page {19, 1, true}, close the menus
        // before the size is applied; 5X7 with {3, -1, false} leaves them open.
        if (s.size.pageRow)
            host.hideMenuPanels();
        if (ChooseNewPageSize(app.doc, app.windows, s.size))
            askNewPageOrientation(app, host, row.listWidth);
        // The row is settled here whatever ChooseNewPageSize returned; without this return the
        // orientation would be asked for a second time or against its answer.
        return;
    }
    askNewPageOrientation(app, host, row.listWidth);
}

void ChooseOrientation(AppContext& app, MenuHost&, const MenuCommand& row)
{
    // Portrait is the one row that passes true; any other row sent here counts as not portrait.
    SetNewPageOrientation(app.doc, app.windows, row.id == CommandId::OrientationPortrait);
}

// The book holder needs a further choice, so its third list opens, but only when NewBookHolderPage
// succeeds. The other three holders make their page directly, and an unknown id does nothing.
void NewPageMatchedToHolder(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    switch (row.id) {
    case CommandId::MatchedObjectPageBookHolder:
        if (NewBookHolderPage(app.doc, app.paths, app.prompter))
            OpenThirdDropdown(app, host, QStringLiteral("Book Holder"),
                              QStringLiteral("Book Holder Page"), row.listWidth);
        return;
    case CommandId::MatchedObjectPageSlideshowHolder: return NewHolderMatchedPage(app, MatchedHolder::Slideshow);
    case CommandId::MatchedObjectPagePhotoHolder: return NewHolderMatchedPage(app, MatchedHolder::Photo);
    case CommandId::MatchedObjectPageGraphicMessageHolder:
        return NewHolderMatchedPage(app, MatchedHolder::GraphicMessage);
    default: return;
    }
}

void ChooseBookPageKind(AppContext& app, MenuHost&, const MenuCommand& row)
{
    // Standard Book passes true, and any other row passes false.
    SetBookHolderPageKind(app.doc, app.windows, app.paths, row.id == CommandId::BookHolderStandardBook);
}

void ChooseCardFold(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Kept in the menu state because the sheet size is worked out on a later click, when
    // StartCardPage reads it: 1 for the side fold, 2 for any other row.
    app.menus.cardType = row.id == CommandId::GreetingCardSideFold ? 1 : 2;
    OpenThirdDropdown(app, host, QStringLiteral("Card Size"), QStringLiteral("Card Size"),
                      row.listWidth);
}

// Relies on the cardType that ChooseCardFold stored. Any row other than A4 is taken as Letter
// paper.
void StartCardPage(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    const QSize sheet = CardSheetSize(row.id == CommandId::CardSizeA4 ? CardPaper::A4 : CardPaper::Letter,
                                      app.menus.cardType);
    // An empty size means there is no sheet for this paper and fold; returning before the panels
    // are hidden leaves the list open.
    if (sheet.isEmpty())
        return;
    host.hideAllPanels();
    NewCardProject(app, sheet);
}

}  // namespace kv::commands
