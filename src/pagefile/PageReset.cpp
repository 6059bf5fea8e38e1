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
    m.slideshowHolder.ratio = fm.slideshowHolder.ratio;
    m.ssSingleTap = fm.ssSingleTap;
    m.ssLRTap = fm.ssLRTap;
    m.slideshowHolder.closingX = fm.slideshowHolder.closingX;
    m.slideshowHolder.flyoutBtn = fm.slideshowHolder.flyoutBtn;
    m.photoHolder.closingX = fm.photoHolder.closingX;
    m.photoHolder.flyoutBtn = fm.photoHolder.flyoutBtn;
    m.photoHolder.boundingRect = fm.photoHolder.boundingRect;
    m.photoHolder.boundingRectColor = fm.photoHolder.boundingRectColor;
    m.photoHolder.fixedPosition = fm.photoHolder.fixedPosition;
    m.popupPhotoMouseover = fm.popupPhotoMouseover;
    m.photoHolder.fillColor = fm.photoHolder.fillColor;
    m.messageHolder.visible = fm.messageHolder.visible;
    m.messageHolder.closingX = fm.messageHolder.closingX;
    m.messageHolder.flyoutBtn = fm.messageHolder.flyoutBtn;
    m.messageHolder.boundingRect = fm.messageHolder.boundingRect;
    m.messageHolder.boundingRectColor = fm.messageHolder.boundingRectColor;
    m.messageHolder.fixedPosition = fm.messageHolder.fixedPosition;
    m.messageHolder.fillColor = fm.messageHolder.fillColor;
    m.messageHolder.ratio = fm.messageHolder.ratio;
    m.menuPhotoHolder.ratio = fm.menuPhotoHolder.ratio;
    m.menuPhotoHolder.boundingRect = fm.menuPhotoHolder.boundingRect;
    m.menuPhotoHolder.boundingRectColor = fm.menuPhotoHolder.boundingRectColor;
    m.menuPhotoHolder.fillColor = fm.menuPhotoHolder.fillColor;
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

void ResetPage(AppContext& app, const QSet<QString>& keep)
{
    // No dialog goes on working on a page that is going (CloseAllOpenForms).
    platform::CloseAllOpenForms(app.formOpenFlags);
    ResetPageSettings(app.page);
    app.lifecycle.openedProject = false;
    app.lifecycle.isCardProject = false;
    app.view.zoomFactor = kStartZoom;
    app.view.canvas.tools = CanvasToolState{};
    app.view.shadowControls = {};
    app.operations.clearFilmstripSet();
    app.operations.clearTreeState();
    const WorkingFolder folder = app.doc.folder;
    if (const auto pano = folder.filePath(QLatin1String(kPanoTextFileName)))
        QFile::remove(*pano);
    ClearFolder(app.paths, app.prompter, folder.path(), {}, keep);
    app.render.cacheFilesLeft.clear();
    app.render.fullRenderReductions.clear();
}

}  // namespace kv::pagefile
