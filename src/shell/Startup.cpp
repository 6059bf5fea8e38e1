/*
 * Carries the main window's start, first activation and close without touching widgets, and works
 * out where the page picture goes in the window. FormCreateCore prepares folders, server settings,
 * menu tables and preferences in the shared AppContext and arms a flag; FirstActivationCore does
 * its work while that flag is set, then clears it. FormCloseCore writes the preferences back and
 * empties the working folder, but only once the page no longer depends on the files there.
 * FitPageToWindow stands apart: it is plain arithmetic on its arguments and changes no state.
 */
#include "shell/Startup.h"
#include "base/PageOperations.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "publish/FtpInfoFile.h"
#include "publish/ServerLogin.h"
#include "web/MediaLinksFile.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "publish/PublishSettings.h"
#include "shell/ShellState.h"
#include "family/FamilyData.h"

#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "shell/FactoryContent.h"
#include "base/FolderOps.h"
#include "commands/MenuTables.h"
#include "base/Numbers.h"
#include "base/Preferences.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdlib>
#include <exception>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::page;
using namespace kv::web;
using namespace kv::publish;
using namespace kv::commands;

namespace kv::shell {

PageFit FitPageToWindow(const QSizeF& window, const WindowFurniture& f, int pageWidth,
                        int pageHeight, double zoomFactor)
{
    PageFit fit;
    if (pageWidth <= 0 || pageHeight <= 0)
        return fit;  // no page yet: the aspect is undefined and nothing is shown
    // With the default furniture, a 1000 x 800 window gives top = 36 + 28 + 8 = 72, W = 1000 - 208
    // - 16 = 776 and H = 800 - 36 - 49 = 715.
    const double left = 8;
    const double top = f.toolBarHeight + f.toolPanelHeight + 8;
    const double W = window.width() - f.imageSelectionPanelWidth - 16;
    const double H = window.height() - f.toolBarHeight - 49;
    const double cx = W / 2 + left;
    const double cy = H / 2 + top;
    // The conversion to double matters: integer division would turn a 600 x 800 page's 0.75 into 0
    // and the divisions by it below would fail.
    const double a = double(pageWidth) / double(pageHeight);

    double width, height;
    // A wide page fills the width first and is cut back to H if it comes out too tall. In a 776 x
    // 715 area an 800 x 600 page becomes 776 x 582; with H = 415 the height is capped and the
    // width recomputed as 553.
    if (a > 1) {
        width = W;
        height = width / a;
        if (height > H)
            height = H;
        width = height * a;
    } else {
        // Upright and square pages fill the height first: 600 x 800 in the same area gives 536.25
        // x 715. The last division keeps the aspect after a capped width.
        height = H;
        width = height * a;
        if (width > W)
            width = W;
        height = width / a;
    }
    // Zoom is applied after fitting, so a factor of 1 means "fits the window", not one image pixel
    // per screen pixel.
    width *= zoomFactor;
    height *= zoomFactor;

    fit.valid = true;
    fit.imageSize = {width, height};
    QRectF box(cx - width / 2, cy - height / 2, width, height);
    // Unzoomed, the box is the picture plus 24 in each direction. setSize keeps the top left
    // corner, so the extra room lies at the right and bottom and the picture stays centred.
    if (zoomFactor == 1) {
        box.setSize({width + 24, height + 24});
        fit.scrollBarsShown = false;
    } else {
        // Zoomed, the box spans the full area except across a side where the picture is still
        // narrower. The upright page above at zoom 1.2 is 643.5 wide, under 776, so its box is
        // 667.5 wide and centred; at zoom 2 it takes the whole area.
        fit.scrollBarsShown = true;
        if (pageHeight > pageWidth && width < W)
            box = QRectF(cx - width / 2, top, width + 24, H);
        else if (pageHeight <= pageWidth && height < H)
            box = QRectF(left, cy - height / 2, W, height + 24);
        else
            box = QRectF(left, top, W, H);
    }
    fit.scrollBox = box;
    return fit;
}

bool FormCreateCore(AppContext& app)
{
    try {
        app.shell.versionText = QStringLiteral(KOLVANE_VERSION_TEXT);
        app.shell.firstActivationPending = true;

        // A missing factory folder is reported but does not stop the start, whereas a product
        // folder that cannot be created does, through the exception below.
        if (!QDir(app.paths.resourcesDir).exists())
            ShowAlert(app, "The factory content folder is missing: " + app.paths.resourcesDir, AlertKind::Error);
        const QStringList failed = CreateProductFolders(app.paths);
        if (!failed.isEmpty())
            throw std::runtime_error("cannot create " + failed.first().toStdString());

        CopyFactoryContent(app.paths, app.prompter);  // each loader reports its own failures

        ReadFTPInfo(app.publish, app.credentials, app.paths);
        VerifyServerUserLogin(app.publish, app.prompter, app.paths);
        if (app.publish.defaultFolder.isEmpty())
            app.publish.defaultFolder = app.publish.userFolder;
        // Set after the fallback above, so that the current folder also gets the user folder when
        // no default is configured.
        app.publish.currentServerFolder = app.publish.defaultFolder;

        // Every other field starts at the default its struct declares: the context is new.
        app.menus.MainDropdownItems.clear();
        BuildMainDropdownItems(app.menus.MainDropdownItems);
        app.menus.SecondDropdownItems.clear();
        BuildSecondDropdownItems(app.menus.SecondDropdownItems);
        app.menus.ThirdDropdownItems.clear();
        BuildThirdDropdownItems(app.menus.ThirdDropdownItems);

        LoadPreferredFonts(app.paths, app.settings.preferredFonts);
        LoadSavedColors(app.paths, app.settings.savedColors);
        LoadFrameStyles(app.paths, app.settings.frameStyle);
        LoadMediaLinks(app.web, app.paths);
        // Without the file the folder settings keep the values they already have.
        if (QFile::exists(app.paths.programDataDir + "PreferredFolders.txt"))
            LoadPreferredFolders(app.paths, app.settings);
        app.shell.fontListsPending = true;
        return true;
    } catch (const std::exception&) {
        // The user sees this fixed text whatever the cause; the exception's own text is not passed
        // on.
        app.prompter.message(QString::fromLatin1(kLoadingErrorMessage));
        return false;
    }
}

void FirstActivationCore(AppContext& app)
{
    if (!app.shell.firstActivationPending)
        return;
    // FormCreateCore has already filled these tables, so they are emptied before being built
    // again.
    app.menus.MainDropdownItems.clear();
    app.menus.SecondDropdownItems.clear();
    app.menus.ThirdDropdownItems.clear();
    BuildMainDropdownItems(app.menus.MainDropdownItems);
    BuildSecondDropdownItems(app.menus.SecondDropdownItems);
    BuildThirdDropdownItems(app.menus.ThirdDropdownItems);
    QStringList families = app.desktop.fontFamilies();
    families.sort();
    families.removeDuplicates();
    app.settings.systemFonts = families;
    // Cleared last, so an exception in the steps above leaves the work pending for the next
    // activation.
    app.shell.firstActivationPending = false;
}

namespace {

void reportCloseStep(AppContext& app, int step)
{
    app.prompter.message("An error has occured in closing the program @ " + QString::number(step));
}

}  // namespace

void FormCloseCore(AppContext& app)
{
    // The selection goes into its record first, so the recovery copy holds it.
    app.doc.commitSelection();

    // The recovery copy is written before anything else can fail, and on its own: the
    // working folder is emptied only when the copy was written or was not needed, so a
    // failure anywhere never loses the unsaved page.
    bool pageIsSafe = true;
    // Evaluated after the selection is committed. A page without graphics needs no copy even when
    // it is marked as changed.
    const bool needsRecovery =
        (app.lifecycle.pageChanged || app.lifecycle.openedProject) && app.page.graphicCount > 0;
    if (needsRecovery) {
        ShowComputingPanel(app, QStringLiteral("Closing"), true);
        pageIsSafe = app.operations.savePageFile(app.paths.programDataDir + "RecoveryProject.kvp");
        ShowComputingPanel(app, QString(), false);
    }

    // A failed preference file is reported by its step number and the sequence goes on, so one bad
    // file does not keep the others from being written.
    app.prompter.pumpEvents();
    if (!WritePreferredFoldersFile(app.paths, app.settings))
        reportCloseStep(app, 4);
    app.prompter.pumpEvents();
    if (!WritePreferredFontsFile(app.paths, app.settings.preferredFonts))
        reportCloseStep(app, 5);
    app.prompter.pumpEvents();
    if (!WriteSavedColorsFile(app.paths, app.settings.savedColors))
        reportCloseStep(app, 6);
    app.prompter.pumpEvents();

    if (!pageIsSafe)
        return;  // the working folder keeps the page's files
    // Reached only with the page safe. The early return above also skips the family lists and the
    // clipboard picture, not just the folder.
    const QString working = app.paths.tempFilesDirCopy;
    ClearFolder(app.paths, app.prompter, working);
    app.family.DBList.clear();
    app.family.IndexList.clear();
    if (!app.command.clipboardImageName.isEmpty()) {
        const QString clip = app.paths.programDataDir + app.command.clipboardImageName;
        if (QFile::exists(clip))
            QFile::remove(clip);
    }
    QDir().rmdir(working);  // only an empty folder goes
}

}  // namespace kv::shell
