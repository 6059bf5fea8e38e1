/*
 * Steps the live selection image through the slides of the show. PreviewNextSlide picks the next
 * slide number, has the slide drawn with its captions and hands it to FittedIntoFrame, which pads
 * it to the holder's proportions. Only the live controls change: the slide number and the picture
 * shown.
 */
#include "projects/slideshow/SlidePreview.h"

#include "base/AppContext.h"
#include "base/Numbers.h"
#include "page/CanvasState.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "projects/slideshow/SlideshowEditing.h"
#include "projects/slideshow/SlideTable.h"

#include <QPainter>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::projects {

bool PreviewNextSlide(AppContext& app)
{
    Page& page = app.page;
    LiveControls& live = app.view.canvas.live;
    const int count = std::min(page.multiPage.ssCount, SlideCount(page.multiPage));
    // The index is tested before graphic() is called with it.
    if (!live.slideCycleEnabled || count < 1 || !page.isObjectIndex(page.currentGraphic)
        || page.graphic(page.currentGraphic).holderType != HolderType::SlideshowHolder)
        return false;
    int k = live.previewSlide + 1;
    // With 3 slides, previewSlide 3 gives 4 and wraps to 1; the test below 1 catches a negative
    // number left in previewSlide.
    if (k > count || k < 1)
        k = 1;
    // Stored before the picture is drawn, so a slide without a picture is passed over on the next
    // call instead of blocking the cycle.
    live.previewSlide = k;
    const Bitmap picture = SlidePictureWithCaptions(app, k);
    if (picture.isEmpty())
        return false;
    live.subImagePicture = FittedIntoFrame(picture, live.subImage.size());
    return true;
}

Bitmap FittedIntoFrame(const Bitmap& picture, QSizeF frame)
{
    if (picture.isEmpty() || frame.width() <= 0 || frame.height() <= 0)
        return picture;
    const double frameRatio = frame.width() / frame.height();
    const double pictureRatio = double(picture.width()) / double(picture.height());
    // The canvas keeps the picture's resolution along the side that fills the frame.
    QSize canvas = picture.size();
    // The picture is padded, not scaled: 400 x 200 for a square frame gets a 400 x 400 canvas and
    // is drawn at (0, 100).
    if (pictureRatio > frameRatio)
        canvas.setHeight(std::max(1, NearestInt(picture.width() / frameRatio)));
    else
        canvas.setWidth(std::max(1, NearestInt(picture.height() * frameRatio)));
    if (canvas == picture.size())
        return picture;
    QImage out(canvas, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the margins must be cleared.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawImage(QPoint((canvas.width() - picture.width()) / 2,
                             (canvas.height() - picture.height()) / 2),
                      picture.image());
    painter.end();
    return Bitmap(out);
}

}  // namespace kv::projects
