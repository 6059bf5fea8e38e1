#pragma once

#include "page/Page.h"
#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <QDateTime>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace kv::render {

// What the compositor owns between compositions: the pictures it produced for the page
// view, a full-resolution request left waiting by a live edit, and the decoded background
// it starts from. What one composition is asked to make is its ComposeRequest. The object
// renderings themselves (the render cache) travel with their objects in Page.
struct RenderState
{
    // The page composite: the whole page after a whole-page composition (half the page
    // size on screen, the full page size after a full-resolution render), only the objects
    // above the selection after a live edit.
    pixels::Bitmap pageComposite;
    // The page view's pictures, the composite fitted to the view's size, are the
    // document's (PageDocument::pageImage and overlayImage); the overlay is shown while
    // this is set.
    bool overlayVisible = false;
    // The yellow outlines of the link tags, at the view's size.
    pixels::Bitmap tagLayerImage;
    bool tagLayerVisible = false;
    // Each object's link-tag rectangle in tag-layer pixels (index 1..150).
    std::array<QRectF, page::kMaxObjectSlots + 1> TagScreenRects;

    // The picture of the last full-resolution render (shared with pageComposite until that is
    // replaced), drawn over by the next one when nothing else holds it any more.
    pixels::Bitmap fullPageBuffer;

    // The screen composites of the background and the objects, with what each object
    // pasted into it: its rendering (by the identity of its pixels), the pixels it covered
    // and its opacity. A screen composition composes again only where a paste differs from
    // the ones its composite holds, at the old and at the new place, and where the page
    // border was drawn over it; every other pixel is as it was, since no paste over it
    // changed. Two composites take turns, so that the one the page view still shows is
    // never drawn over (nor copied first).
    struct ScreenLayers
    {
        struct Paste
        {
            qint64 picture = 0;
            QRect rect;  // the pixels drawn, within the composite; empty when none
            int opacity = 0;
            bool operator==(const Paste&) const = default;
        };
        struct Composite
        {
            pixels::Bitmap picture;
            qint64 backgroundKey = 0;
            std::vector<Paste> pastes;  // by object index
            std::vector<QRect> drawnOver;  // where the border was drawn on it
        };
        Composite composites[2];
        int next = 0;
    };
    ScreenLayers screenLayers;

    // A full-resolution request that came while an object was selected: the live edit
    // cannot serve it, so it waits here, between compositions, until the next whole-page
    // composition runs at full resolution (the live edit meanwhile renders from the full
    // pictures and shows no link tags). Callers never set it; they pass a ComposeRequest.
    bool fullResolutionPending = false;

    // The page width text sizes are scaled to; 0 stands for the page's own width.
    int textBaseWidth = 0;
    // Whether the caption window edits the page captions (1) or an object's (0); the page
    // captions themselves are the page's (multiPage.pageCaption...).
    int captionMode = 0;
    // The untextured picture of each textured object (by picture slot), kept while its
    // stored picture is still the textured one (the stored file's fingerprint), so that a
    // change of blend mode starts from it and from nothing else.
    struct TextureBase
    {
        pixels::Bitmap picture;
        QByteArray storedFingerprint;
    };
    std::map<int, TextureBase> textureBases;
    // The greeting-card sector shown alone (0: the whole card).
    int activeCardSector = 0;
    // The view size (in pixels) the objects' cached renderings were drawn for. Frames and
    // shadows are drawn to the view's scale, so a rendering kept for another size is stale.
    QSize renderCacheViewSize;
    // The render-cache slots (savedImageID) whose rendering is in memory only, its file
    // never written (ComposeRequest::cacheFilesLater); a screen rendering stored with its
    // file takes its slot out.
    std::set<int> cacheFilesLeft;

    // The reductions of stored pictures kept for the full-resolution renders (see
    // FullRenderPictureSize), by picture slot, with what they were made from: the working
    // copy (by the identity of its pixels) and the stored file's size and time.
    struct KeptReduction
    {
        pixels::Bitmap picture;
        qint64 workingCopy = 0;
        qint64 fileSize = -1;
        QDateTime fileModified;
    };
    std::map<int, KeptReduction> fullRenderReductions;

    // The background picture last decoded, kept until its file changes, so that composing
    // after one object's change decodes nothing.
    struct DecodedFile
    {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        pixels::Bitmap picture;
    };
    DecodedFile background;

    // Reads a picture file; the default decodes it (ReadPictureFile). Benchmarks put their
    // own in place to keep codecs out of the timings.
    std::function<pixels::Bitmap(const QString&)> loadPicture;
    // The threads each pixel operation of a composition may use.
    pixels::PixelThreads threads;
    // Called after every composition that changed the view's pictures.
    std::function<void()> composed;

    // Counters of the last composition, for tests and benchmarks.
    struct Counts
    {
        int rendered = 0;      // objects rendered anew
        int pastedCached = 0;  // objects pasted from their cached rendering
        int cacheFilesRead = 0;
        int leftOut = 0;  // objects a full-resolution render left out: off the page or covered
        int reductionsTaken = 0;  // full-resolution pictures taken from a kept reduction
    };
    Counts counts;
};

}  // namespace kv::render
