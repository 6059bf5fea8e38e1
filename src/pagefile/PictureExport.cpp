/*
 * Writes pictures of the page or of one object to JPEG and PNG files. A layout export first
 * composes the page at full resolution into the shared pageComposite, then settles the file name,
 * asks before replacing, encodes in memory and writes the file as a whole. The JPEG route is split
 * in two: ChooseJpegExport composes and asks, and SaveAsJPEG scales that same composite, so
 * nothing may recompose the page between them. A selected object is built from its stored picture
 * instead, with its captions and frame added. The remaining functions work out sizes and file
 * names for these exports.
 */
#include "pagefile/PictureExport.h"

#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Windows.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "platform/Prompter.h"
#include "render/Captions.h"
#include "render/Compositor.h"
#include "render/ObjectRenderer.h"
#include "render/RenderState.h"
#include "pixels/Canvas.h"
#include "pixels/Pixels.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using kv::platform::Prompter;

namespace kv::pagefile {

namespace {

// Composes the page at full resolution into pageComposite.
void composeFullResolution(AppContext& app, bool transparentGround)
{
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full,
                                      .transparentStart = transparentGround});
}

bool writeFileWhole(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file, and only commit puts it in place. A failed open, a
    // short write or a failed commit gives false and leaves an existing file as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool encode(const Bitmap& bitmap, const char* format, QByteArray& out)
{
    // The buffer writes straight into the caller's array, so the encoded bytes are complete there
    // once WritePicture has succeeded.
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    return WritePicture(bitmap.toImage(), buffer, format);
}

}  // namespace

JpegExportSize JpegExportSizeOf(JpegExportChoice choice, QSize page)
{
    using C = JpegExportChoice;
    // A user-defined choice returns without a size, which ChooseJpegExport then asks for. Full
    // size and the panorama keep the page's pixels and ask for the density stamp; the reduced
    // sizes do not.
    JpegExportSize e;
    int divisor = 1;
    switch (choice) {
    case C::FullSize:
    case C::FacebookPanorama:
        e.size = page;
        e.stamp300 = true;
        return e;
    case C::UserDefined:
        e.userDefined = true;
        return e;
    case C::HalfSize: divisor = 2; break;
    case C::ThirdSize: divisor = 3; break;
    case C::QuarterSize: divisor = 4; break;
    case C::SixthSize: divisor = 6; break;
    }
    // Integer division drops the remainder: a 3000 by 2402 page at a quarter gives 750 by 600. A
    // side shorter than the divisor comes out as 0, which ChooseJpegExport turns down.
    e.size = QSize(page.width() / divisor, page.height() / divisor);
    return e;
}

void SetJPEGDensity300(QByteArray& jpeg)
{
    // Data that does not begin with the JPEG start marker is left unchanged.
    if (jpeg.size() < 4 || uchar(jpeg[0]) != 0xFF || uchar(jpeg[1]) != 0xD8)
        return;
    // The fixed offsets below hold only when the JFIF segment comes straight after the start
    // marker: its name is at bytes 6 to 10 and its density fields at 13 to 17.
    const bool jfif = jpeg.size() >= 18 && uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0
                      && jpeg.mid(6, 5) == QByteArray("JFIF\0", 5);
    if (!jfif) {
        // A JFIF segment of its own, version 1.1, right after the start marker.
        static const char kSegment[] = {'\xFF', '\xE0', 0, 16, 'J', 'F', 'I', 'F', 0,
                                        1, 1, 0, 0, 1, 0, 1, 0, 0};
        jpeg.insert(2, QByteArray(kSegment, sizeof kSegment));
    }
    // Unit 1 means dots per inch. Each density is two bytes, high byte first, so 1 and 44 make 1 *
    // 256 + 44 = 300, first across and then down.
    jpeg[13] = 1;
    jpeg[14] = 1;
    jpeg[15] = 44;
    jpeg[16] = 1;
    jpeg[17] = 44;
}

bool SaveBitmapAsJPEG300DPI(const Bitmap& bitmap, const QString& path)
{
    QByteArray bytes;
    if (!encode(bitmap, "jpeg", bytes))
        return false;
    // The density is patched into the encoded bytes, so this has to come after encoding and before
    // writing.
    SetJPEGDensity300(bytes);
    return writeFileWhole(path, bytes);
}

QString SettledPicturePath(const QString& chosenPath, const QString& extension)
{
    const QFileInfo info(chosenPath);
    QString name = info.fileName();
    const QString upper = name.toUpper();
    const QString other = extension.compare(QLatin1String(".jpg"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral(".PNG")
                              : QStringLiteral(".JPG");
    // A page extension or the other picture format's is cut off before the right one is added:
    // with ".jpg" asked for, "Trip.kvp" and "Trip.png" both become "Trip.jpg". The comparison
    // ignores case, and a path that already has the extension keeps its spelling.
    if (upper.contains(QLatin1String(".KVP")) || upper.contains(other))
        name.chop(4);
    QString path = info.absolutePath() + QLatin1Char('/') + name;
    if (!path.toUpper().contains(extension.toUpper()))
        path += extension;
    return path;
}

std::optional<int> JpegDialogOtherSide(int typed, int pageTyped, int pageOther)
{
    if (pageTyped <= 0 || typed < 0)
        return std::nullopt;
    // The other side follows the page's proportions and is cut, not rounded: on a 3000 by 2000
    // page a typed width of 1000 gives 666. No value is returned for a page side of zero or less,
    // a negative entry, or when either side passes the limit.
    const int other = int(std::trunc(double(pageOther) / double(pageTyped) * typed));
    if (typed > kJpegSideLimit || other > kJpegSideLimit)
        return std::nullopt;
    return other;
}

std::optional<JpegExport> ChooseJpegExport(AppContext& app, JpegExportChoice choice)
{
    Page& page = app.page;
    if (!app.lifecycle.projectOpened)
        return std::nullopt;
    // The composite made here is the picture SaveAsJPEG scales later, composed on an opaque start
    // rather than a transparent one.
    composeFullResolution(app, false);
    const QSize pageSize(page.pageWidth, page.pageHeight);
    JpegExportSize e = JpegExportSizeOf(choice, pageSize);
    if (e.userDefined) {
        e.size = app.windows.askJpegSize();
        // An empty size from the dialog ends the export before a file is asked for.
        if (e.size.isEmpty())
            return std::nullopt;
    }
    if (e.size.width() < 1 || e.size.height() < 1)
        return std::nullopt;

    QString start = app.settings.lastSavedImageDir;
    // The last exported name is proposed only after an earlier JPEG export has succeeded, since
    // SaveAsJPEG sets both values at its end.
    if (!app.lifecycle.lastJPEGExportDir.isEmpty() && !page.savedFileSpec.isEmpty())
        start = QDir(start).filePath(QFileInfo(page.savedFileSpec).completeBaseName());
    const QString chosen = app.prompter.chooseSaveFile(QStringLiteral("Save Layout As a JPEG"),
                                                       start, QStringLiteral("JPEG File (*.jpg *.jpeg)"));
    if (chosen.isEmpty())
        return std::nullopt;
    app.settings.lastSavedImageDir = QFileInfo(chosen).absolutePath();
    // The path is returned as chosen; SaveAsJPEG settles the extension and asks about replacing.
    return JpegExport{e, chosen};
}

void SaveAsJPEG(PageDocument& doc, const RenderState& render, Prompter& prompter, const JpegExport& chosen)
{
    Page& page = doc.page;
    const JpegExportSize& e = chosen.size;
    const QString path = SettledPicturePath(chosen.chosenPath, QStringLiteral(".jpg"));
    if (QFile::exists(path)
        && !prompter.askWarningYesNo(
            QStringLiteral("This JPG Image file already exists.  Do you wish to replace it?")))
        return;

    Bitmap picture(e.size.width(), e.size.height());
    // The composite is scaled to exactly the chosen size, so a user-defined size with other
    // proportions stretches the picture.
    BMP_SmoothResize(picture, render.pageComposite);
    bool written = false;
    if (e.stamp300) {
        written = SaveBitmapAsJPEG300DPI(picture, path);
    } else {
        QByteArray bytes;
        written = encode(picture, "jpeg", bytes) && writeFileWhole(path, bytes);
    }
    if (!written) {
        ShowAlert(prompter, QStringLiteral("The picture could not be written to ") + path, AlertKind::Error);
        return;
    }
    // These are recorded only after a successful write, so a failed export does not change the
    // name proposed next time.
    page.savedFileSpec = path;
    doc.lifecycle.lastJPEGExportDir = QFileInfo(path).absolutePath();
}

void SaveLayoutAsPNG(AppContext& app)
{
    Page& page = app.page;
    if (!app.lifecycle.projectOpened)
        return;
    composeFullResolution(app, true);
    // The composite now has a transparent ground at full resolution. The destructor composes the
    // page again with the default request on each return from here on, a cancelled chooser
    // included.
    struct Recompose { AppContext& app; ~Recompose() { ApplyGraphics(app); } } recompose{app};

    QString start;
    if (app.settings.lastSavedImageDir.isEmpty()) {
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    } else {
        // A previous name is proposed only together with a remembered folder; the documents folder
        // is offered without one.
        start = app.settings.lastSavedImageDir;
        if (!page.savedPNGSpec.isEmpty())
            start = QDir(start).filePath(QFileInfo(page.savedPNGSpec).completeBaseName());
    }
    const QString chosen = app.prompter.chooseSaveFile(QStringLiteral("Save Layout As a PNG"),
                                                       start, QStringLiteral("PNG File (*.png)"));
    if (chosen.isEmpty())
        return;
    app.settings.lastSavedImageDir = QFileInfo(chosen).absolutePath();
    const QString path = SettledPicturePath(chosen, QStringLiteral(".png"));
    if (QFile::exists(path)
        && !app.prompter.askWarningYesNo(
            QStringLiteral("This PNG Image file already exists.  Do you wish to replace it?")))
        return;
    QByteArray bytes;
    // The composite is encoded at its own size, with no scaling step as in the JPEG export.
    if (!encode(app.render.pageComposite, "png", bytes) || !writeFileWhole(path, bytes)) {
        ShowAlert(app, QStringLiteral("The picture could not be written to ") + path, AlertKind::Error);
        return;
    }
    page.savedPNGSpec = path;
}

SaveImageSizeRule SaveImageSizeRule::fromFields(const SaveImageSizeFields& fields)
{
    SaveImageSizeRule rule;
    const int w = fields.width.toInt();
    const int h = fields.height.toInt();
    // Text that is not a number reads as 0, and then the ratio falls back to 1. Fields of 600 and
    // 400 give 1.5, which sideTyped uses for each later entry without recomputing it.
    rule.ratio = (w > 0 && h > 0) ? double(w) / h : 1.0;
    rule.lastAccepted = QSize(w, h);
    return rule;
}

SaveImageSizeFields SaveImageSizeRule::sideTyped(const SaveImageSizeFields& fields,
                                                 bool typedWidth)
{
    SaveImageSizeFields out = fields;
    const QString& typed = typedWidth ? fields.width : fields.height;
    // Clearing one field clears the other too, so no stale side is left beside an empty one.
    // lastAccepted is kept.
    if (typed.isEmpty()) {
        (typedWidth ? out.height : out.width).clear();
        return out;
    }
    bool ok = false;
    const int side = typed.toInt(&ok);
    // Text that is not a whole number goes back as typed, with the other field untouched.
    if (!ok)
        return out;
    int w = side;
    int h = side;
    // With a ratio of 1.5, a typed width of 301 gives 200.67, rounded to 201. The computed side is
    // at least 1, however small the typed one.
    if (typedWidth)
        h = std::max(1, int(std::lround(side / ratio)));
    else
        w = std::max(1, int(std::lround(ratio * side)));
    // If either side is over the limit, both fields return to the last accepted pair, so the typed
    // entry is undone rather than clamped.
    if (w > kSaveImageSideLimit || h > kSaveImageSideLimit) {
        out.width = QString::number(lastAccepted.width());
        out.height = QString::number(lastAccepted.height());
        return out;
    }
    out.width = QString::number(w);
    out.height = QString::number(h);
    lastAccepted = QSize(w, h);
    return out;
}

Bitmap SelectedImageForSaving(const PageDocument& doc, const RenderState& render, int i, QSize size)
{
    const Page& page = doc.page;
    // An empty bitmap is the answer for a bad index or size and for a missing or unreadable
    // picture; SaveSelectedImageOK tests for it before writing.
    if (!page.isObjectIndex(i) || size.width() < 1 || size.height() < 1)
        return {};
    const std::optional<QString> file = doc.folder.filePath(ImgJpgFileName(page.graphic(i).pictureSlot));
    if (!file || !QFileInfo::exists(*file))
        return {};
    Bitmap picture = LoadPictureFile(*file);
    if (picture.isEmpty())
        return {};
    const TCollageGraphic& g = page.graphic(i);
    // Captions are drawn at the stored picture's own size, before scaling, so they shrink or grow
    // along with it.
    if (!g.captions.upper.isEmpty() || !g.captions.lower.isEmpty())
        AddCaptionsToImage(page, render, picture, ObjectCaptions(g));
    Bitmap out(size.width(), size.height());
    if (picture.width() == size.width() && picture.height() == size.height())
        out = picture;
    else
        BMP_SmoothResize(out, picture, render.threads);
    // The frame keeps the share of the object it has on the page.
    const LiveControls& live = doc.view.canvas.live;
    // The widths on screen must be positive before they are divided, which also means an object
    // without live images is saved unframed.
    if (g.frame.width > 0 && live.subImage.width() > 0 && live.frameImage.width() > 0) {
        const double f = live.frameImage.width() / live.subImage.width();
        // The frame is added outside the requested size. A ratio of 1.1 turns a 400 by 300 picture
        // into 440 by 330 filled with the frame colour, with the picture drawn at 20, 15.
        Bitmap framed(std::max(1, int(std::lround(f * out.width()))),
                      std::max(1, int(std::lround(f * out.height()))), g.frame.color);
        Canvas(framed).drawBitmap(out, QPointF((framed.width() - out.width()) / 2,
                                               (framed.height() - out.height()) / 2));
        out = framed;
    }
    return out;
}

bool SaveSelectedImageOK(AppContext& app, QSize size, bool asPng)
{
    const QString extension = asPng ? QStringLiteral(".png") : QStringLiteral(".jpg");
    const QString chosen = app.prompter.chooseSaveFile(
        QStringLiteral("Save Image"), app.settings.lastSavedImageDir,
        QStringLiteral("SaveImage (*%1)").arg(extension));
    // A cancelled chooser counts as done and returns true, as does an object with no picture to
    // save. False is returned when replacing is declined or the write fails.
    if (chosen.isEmpty())
        return true;
    app.settings.lastSavedImageDir = QFileInfo(chosen).absolutePath();
    QString path = chosen;
    const QString upper = path.toUpper();
    // An extension is added only when the name has neither of the two, so a name typed with .png
    // is kept even if JPEG was asked for.
    if (!upper.contains(QLatin1String(".JPG")) && !upper.contains(QLatin1String(".PNG")))
        path += extension;
    if (QFile::exists(path)
        && !app.prompter.askWarningYesNo(
            QStringLiteral("This image file already exists.  Do you wish to replace it?")))
        return false;
    const Bitmap out = SelectedImageForSaving(app.doc, app.render, app.page.currentGraphic, size);
    if (out.isEmpty())
        return true;
    // The format follows the name, as the file chooser may have been given either.
    const bool png = path.toUpper().endsWith(QLatin1String(".PNG"));
    QByteArray bytes;
    if (!encode(out, png ? "png" : "jpeg", bytes) || !writeFileWhole(path, bytes)) {
        ShowAlert(app, QStringLiteral("The picture could not be written to ") + path, AlertKind::Error);
        return false;
    }
    return true;
}

}  // namespace kv::pagefile
