/*
 * Builds the blank sheet of a folded card and switches the page between the whole sheet and one of
 * its quadrants. NewCardProject resets the page, writes the background and the preview into the
 * working folder, and marks the project as an open card once both are written. EnterCardSector
 * relies on that mark. It shares render.activeCardSector with ReturnToCardLayout: 0 stands for the
 * whole sheet, 1 to 4 for the quadrant shown.
 */
#include "pagefile/CardPages.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/CardQuadrants.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "page/PageSizeFields.h"
#include "pagefile/PageContainer.h"
#include "pagefile/PageReset.h"
#include "pixels/JpegFiles.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "render/RenderState.h"

#include <QFile>

#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;

namespace kv::pagefile {

namespace {

int roundToInt(double v)
{
    return int(std::nearbyint(v));
}

// The page view: the sheet fitted into the work area, keeping its proportions.
QSizeF fittedView(QSize sheet, QSize room)
{
    // The full width is tried first and given up when the height overflows: a 2550 x 3300 sheet in
    // a 1000 x 800 room would be 1294 high, so it becomes 800 high and about 618 wide.
    const double r = double(sheet.width()) / sheet.height();
    double w = room.width(), h = room.width() / r;
    if (h > room.height()) {
        h = room.height();
        w = h * r;
    }
    return {w, h};
}

}  // namespace

// For another fold the default QSize has negative sides, which NewCardProject turns down.
QSize CardSheetSize(CardPaper paper, int cardType)
{
    const QSize upright = paper == CardPaper::A4 ? QSize(2380, 3368) : QSize(2550, 3300);
    if (cardType == 1)
        return upright;
    if (cardType == 2)
        return upright.transposed();
    return {};
}

// For a 2550 x 3300 sheet, a view 800 high gives a preview 1600 high; a view 400 high gives only
// 800, so the preview is 835 x 1080. A square sheet takes the wide branch.
QSize CardPreviewSize(QSize sheet, QSizeF view)
{
    const double w = sheet.width(), h = sheet.height();
    if (w < h) {
        if (2 * view.height() > 1080)
            return {roundToInt(2 * view.width()), roundToInt(2 * view.height())};
        return {roundToInt(1080 * w / h), 1080};
    }
    if (2 * view.width() > 1920)
        return {roundToInt(2 * view.width()), roundToInt(2 * view.height())};
    return {1920, roundToInt(1920 * h / w)};
}

bool NewCardProject(AppContext& app, QSize sheet)
{
    if (sheet.width() <= 0 || sheet.height() <= 0)
        return false;
    Page& page = app.page;
    // The reset runs before the card's own values are set, so it cannot undo them.
    ResetPage(app);
    page.mainTexturized = false;
    page.mainTextureStr.clear();
    page.pageWidth = sheet.width();
    page.pageHeight = sheet.height();
    app.render.textBaseWidth = sheet.width();
    page.mainImageColor = 0xFFFFFFFF;
    app.view.canvas.previous.color = 0xFFFFFFFF;
    page.graphicCount = 0;

    Bitmap background(sheet.width(), sheet.height());
    background.fill(page.mainImageColor);
    const QSize previewSize = CardPreviewSize(sheet, fittedView(sheet, app.lifecycle.workspace));
    Bitmap preview(previewSize.width(), previewSize.height());
    preview.fill(0xFFFFFFFF);
    const WorkingFolder folder = app.doc.folder;
    const QString pagePicture = folder.path() + QLatin1String(kPageBackgroundFileName);
    const QString ref = folder.path() + QLatin1String(kReferencePictureFileName);
    QFile::remove(pagePicture);
    QFile::remove(ref);
    if (!folder.ensureExists() || !WriteWorkingPng(background.toImage(), pagePicture)
        || !pixels::SaveBitmapFile(preview, ref)) {
        app.prompter.message(QStringLiteral("The new page could not be written to ")
                             + app.paths.tempFilesDir);
        // The page is already reset and resized here; only the inch sizes, the card flags and the
        // caption are still unset.
        return false;
    }
    page.pageInchesWidth = float(page.pageWidth / 300.0);
    page.pageInchesHeight = float(page.pageHeight / 300.0);
    SetProjectSizeTB(app.doc, page.pageInchesWidth, page.pageInchesHeight);
    app.render.activeCardSector = 0;
    app.lifecycle.isCardProject = true;
    app.lifecycle.projectOpened = true;
    // The card has no file yet: the caption no longer names the page that was open.
    app.lifecycle.captionName = QStringLiteral("Untitled");
    ApplyGraphics(app);
    return true;
}

// A quadrant is entered from the whole sheet only: going from 2 to 3 needs ReturnToCardLayout in
// between.
bool EnterCardSector(AppContext& app, int sector)
{
    if (!app.lifecycle.isCardProject || app.render.activeCardSector != 0 || sector < 1 || sector > 4)
        return false;
    app.doc.commitSelection();
    MapCardObjects(app.page, sector, app.menus.cardType, true);
    app.render.activeCardSector = sector;
    ApplyGraphics(app);
    return true;
}

void ReturnToCardLayout(AppContext& app)
{
    app.doc.commitSelection();
    // The mapping back needs the quadrant's number, so it is read before the field returns to 0.
    const int sector = app.render.activeCardSector;
    MapCardObjects(app.page, sector, app.menus.cardType, false);
    app.render.activeCardSector = 0;
    ApplyGraphics(app);
}

QString CurrentSectorLabel(const render::RenderState& render, const MenuState& menus)
{
    return QStringLiteral("Current Display:  ") + CardSectorLabelText(render.activeCardSector, menus.cardType);
}

}  // namespace kv::pagefile
