/*
 * Carries out the page-wide menu rows. Each handler receives the application context, the menu
 * host and the chosen row, tests what it needs, and passes the work to the renderer, a window or
 * the crop code. Rendering, resizing and opening the crop list first commit the live selection, so
 * they start from the committed page. The crop rows close the menus only once their frame has
 * started. Resizing also keeps a snapshot, because its dialog edits the page before the resize can
 * fail.
 */
#include "commands/Action.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/MenuHost.h"
#include "commands/MenuCommand.h"
#include "commands/Edit.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PresetMenus.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "editing/PageCrop.h"
#include "render/RenderState.h"

#include <QImageReader>

#include <utility>
#include <vector>

using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::editing;

namespace kv::commands {

namespace {

// What the resize dialog's OK changes before the page itself is resized.
struct ResizeDialogEdits
{
    float inchesWidth = 0;
    float inchesHeight = 0;
    int textBaseWidth = 0;
    PageTreeTemplate tree;
    // One entry per graphic, whatever its kind, so that position alone ties an entry to its
    // graphic.
    std::vector<std::pair<float, float>> textBoxes;  // initialScreenW, fontSize

    static ResizeDialogEdits of(const AppContext& app)
    {
        const Page& page = app.page;
        ResizeDialogEdits e{page.pageInchesWidth, page.pageInchesHeight,
                            app.render.textBaseWidth, page.treeTemplate, {}};
        // Graphics count from 1 and the vector from 0: graphic 1 goes to entry 0, graphic 3 to
        // entry 2.
        for (int i = 1; i <= page.graphicCount; ++i)
            e.textBoxes.emplace_back(page.graphic(i).geometry.initialScreenW, page.graphic(i).textStyle.fontSize);
        return e;
    }
    void restore(AppContext& app) const
    {
        Page& page = app.page;
        page.pageInchesWidth = inchesWidth;
        page.pageInchesHeight = inchesHeight;
        app.render.textBaseWidth = textBaseWidth;
        page.treeTemplate = tree;
        // The second bound keeps the index inside the snapshot: with 3 entries and 4 graphics,
        // graphic 4 is left as it is.
        for (int i = 1; i <= page.graphicCount && size_t(i) <= textBoxes.size(); ++i) {
            page.graphic(i).geometry.initialScreenW = textBoxes[size_t(i - 1)].first;
            page.graphic(i).textStyle.fontSize = textBoxes[size_t(i - 1)].second;
        }
    }
};

// A page counts as open only when both sides are positive; one zero side is enough to refuse.
bool hasPage(const AppContext& app)
{
    return app.page.pageWidth > 0 && app.page.pageHeight > 0;
}

}  // namespace

void HiResRender(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    if (!hasPage(app))
        return;
    app.doc.commitSelection();
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full, .preview = true});
}

void MakePanoImage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideAllPanels();
    app.windows.showPanoImageMaker();
}

void FontManager(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.windows.showFontManager();
}

void FamilyDatabase(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.windows.showFamilyDatabase();
}

void SaveSelectedImage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    Page& page = app.page;
    host.hideMenuPanels();
    if (!hasPage(app)) {
        // The order of the tests matters: the index must be known to be valid before
        // page.graphic() is called with it to read the kind.
        ShowAlert(app, QStringLiteral("No Active Page"), AlertKind::Error);
    } else if (!page.isObjectIndex(page.currentGraphic)) {
        app.prompter.message(QStringLiteral("No Object has been selected for this operation."));
    } else if (page.graphic(page.currentGraphic).typeID != ObjectKind::Picture) {
        ShowAlert(app,
                  QStringLiteral("This operation only applies to image objects.  For others, "
                                 "first convert them to an image."),
                  AlertKind::Error);
    } else {
        const std::optional<QString> file = app.doc.folder.filePath(
            ImgJpgFileName(page.graphic(page.currentGraphic).pictureSlot));
        // Asks the picture file for its size without loading the picture itself. With no path the
        // size stays a default QSize, which is invalid, so a missing path and an unreadable file
        // both end in the load failure message.
        const QSize size = file ? QImageReader(*file).size() : QSize();
        if (!size.isValid())
            ShowImageLoadFailed(app.prompter, file ? *file : ImgJpgFileName(page.graphic(page.currentGraphic).pictureSlot));
        else
            app.windows.showSaveImageSize(size);
    }
}

void OpenCropFullPage(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    if (!hasPage(app)) {
        host.hideMenuPanels();
        ShowAlert(app, QStringLiteral("No active page"), AlertKind::Error);
        return;
    }
    app.doc.commitSelection();
    OpenSecondDropdown(app, host, QStringLiteral("Crop Full Page"), row.listWidth);
}

void ResizePage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    if (!hasPage(app))
        return;
    // Asked before anything changes, so a refusal leaves even the live selection uncommitted.
    if (!AskYesNo(app, QStringLiteral("This operation is Non-Reversable.  Proceed?")))
        return;
    app.doc.commitSelection();
    // The dialog's OK already records the new print size and rescales the text boxes;
    // a resize that then fails puts those back, so the page stays as it was.
    const ResizeDialogEdits before = ResizeDialogEdits::of(app);
    const QSize size = app.windows.askResizePageSize();
    // A cancelled dialog gives an empty size, which skips both the crop and the restore. Only a
    // size that was accepted and then failed to apply reaches restore().
    if (size.width() > 0 && size.height() > 0
        && !CropPageToRect(app, size.width(), size.height(), 0, 0))
        before.restore(app);
}

void CropPageToAspect(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Any row without a case below keeps this aspect.
    PageCropAspect aspect = PageCropAspect::Random;
    switch (row.id) {
    case CommandId::CropFullPagePrevObjectAspect: aspect = PageCropAspect::PreviousObject; break;
    case CommandId::CropFullPageKeepBGAspect: aspect = PageCropAspect::KeepBackground; break;
    case CommandId::CropFullPageSquareAspect: aspect = PageCropAspect::Square; break;
    default: break;
    }
    // When no frame starts, the menus stay open and another row can be chosen.
    if (StartPageCropFrame(app.doc, app.prompter, aspect))
        host.hideMenuPanels();
}

void OpenStandardPageAspects(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    OpenThirdDropdown(app, host, QStringLiteral("Standard BG Aspects"),
                      QStringLiteral("Standard BG Aspects"), row.listWidth);
}

void CropPageToPrintAspect(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // A row that stands for no print size gives no aspect, and nothing happens.
    if (const std::optional<PrintAspect> aspect = PrintAspectOf(row.id))
        if (StartStandardPageCropFrame(app.doc, *aspect))
            host.hideMenuPanels();
}

}  // namespace kv::commands
