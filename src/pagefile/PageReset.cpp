#include "pagefile/PageReset.h"

#include "base/AppContext.h"
#include "base/FolderOps.h"
#include "base/PageOperations.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "render/RenderState.h"

#include <QFile>

#include <memory>

using namespace kv::base;
using namespace kv::page;

namespace kv::pagefile {

namespace {

// What a reset keeps of the page it replaces. The page's size and object limit stay until
// a new page sets them; the background, the shadow direction, the picture and audio the
// page names, and the players' settings that a new page takes over from the last one
// (the video, PDF, slideshow, popup-photo, message and menu-photo holders, the menu's
// text size and width) carry over, so the next holder of a kind starts as the last one
// was set.
void keepAcrossReset(const Page& from, Page& to, PageResetFor purpose)
{
    to.maxGraphics = from.maxGraphics;
    to.pageWidth = from.pageWidth;
    to.pageHeight = from.pageHeight;
    to.pageInchesWidth = from.pageInchesWidth;
    to.pageInchesHeight = from.pageInchesHeight;
    if (purpose == PageResetFor::NewPage) {
        to.shadowDirection = from.shadowDirection;
        to.mainImageColor = from.mainImageColor;
    }
    to.mainTexturized = from.mainTexturized;
    to.mainTextureStr = from.mainTextureStr;
    to.imgID = from.imgID;
    to.internetAudioFileStr = from.internetAudioFileStr;

    const PageWebSettings& fw = from.webPage;
    PageWebSettings& w = to.webPage;
    w.vidClosingX = fw.vidClosingX;
    w.vidVisible = fw.vidVisible;
    w.pdfClosingX = fw.pdfClosingX;
    w.pdfVisible = fw.pdfVisible;
    w.menuTextSize = fw.menuTextSize;
    w.menuWidth = fw.menuWidth;

    const PageProjectSettings& fm = from.multiPage;
    PageProjectSettings& m = to.multiPage;
    m.ssDuration = fm.ssDuration;
    m.ssTransition = fm.ssTransition;
    m.carouselStyleSS = fm.carouselStyleSS;
    m.loopSS = fm.loopSS;
    m.ssRatio = fm.ssRatio;
    m.ssSingleTap = fm.ssSingleTap;
    m.ssLRTap = fm.ssLRTap;
    m.ssClosingX = fm.ssClosingX;
    m.ssFlyoutBtn = fm.ssFlyoutBtn;
    m.popupPhotoClosingX = fm.popupPhotoClosingX;
    m.popupPhotoFlyoutBtn = fm.popupPhotoFlyoutBtn;
    m.popupPhotoBoundingRect = fm.popupPhotoBoundingRect;
    m.popupPhotoBoundingRectColor = fm.popupPhotoBoundingRectColor;
    m.popupPhotoFixedPosition = fm.popupPhotoFixedPosition;
    m.popupPhotoMouseover = fm.popupPhotoMouseover;
    m.popupPhotoFillColor = fm.popupPhotoFillColor;
    m.msgVisible = fm.msgVisible;
    m.msgClosingX = fm.msgClosingX;
    m.msgFlyoutBtn = fm.msgFlyoutBtn;
    m.msgBoundingRect = fm.msgBoundingRect;
    m.msgBoundingRectColor = fm.msgBoundingRectColor;
    m.msgFixedPosition = fm.msgFixedPosition;
    m.msgFillColor = fm.msgFillColor;
    m.msgRatio = fm.msgRatio;
    m.menuPhotoRatio = fm.menuPhotoRatio;
    m.menuPhotoBoundingRect = fm.menuPhotoBoundingRect;
    m.menuPhotoRectColor = fm.menuPhotoRectColor;
    m.menuPhotoFillColor = fm.menuPhotoFillColor;
}

}  // namespace

void ResetPageSettings(Page& page, PageResetFor purpose)
{
    // A Page is too large for the stack.
    auto fresh = std::make_unique<Page>();
    keepAcrossReset(page, *fresh, purpose);
    page = std::move(*fresh);
    // Nothing of the old page's renderings is reused.
    for (int i = 1; i <= kMaxObjectSlots; ++i)
        page.object(i).graphicChanged = true;
}

void ResetPage(AppContext& app)
{
    // No dialog goes on working on a page that is going (CloseAllOpenForms).
    platform::CloseAllOpenForms(app.formOpenFlags);
    ResetPageSettings(app.page);
    app.lifecycle.openedProject = false;
    app.lifecycle.isCardProject = false;
    app.view.zoomFactor = kStartZoom;
    app.view.canvas.tools = CanvasToolState{};
    app.view.shadowControls = {};
    app.operations.clearFilmstripSet(app);
    app.operations.clearTreeState(app);
    const WorkingFolder folder = app.doc.folder;
    if (const auto pano = folder.filePath(QLatin1String(kPanoTextFileName)))
        QFile::remove(*pano);
    ClearFolder(app, folder.path());
    app.render.cacheFilesLeft.clear();
    app.render.fullRenderReductions.clear();
}

}  // namespace kv::pagefile
