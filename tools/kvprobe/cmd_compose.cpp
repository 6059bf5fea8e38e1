// kvprobe compose <page.kvp> <out.png> [--full]: opens a page file as the program does
// (unpacked into a scratch folder, read, every object's picture rebuilt) and writes the
// composed page: the page view of the main window at its designed size on a 1920 x 1080
// screen, or with --full the whole page at full resolution, the pixels that "Save Layout As
// a JPEG" > "Full Size" encodes.
//
// kvprobe compose <folder> <out.png> [--full]: the same for a page described by a folder
// holding its pictures and a description "page.txt" of key=value lines: page-wide keys
// first, then one block per object, each opened by a line "[object]", bottom object first:
//
//   page=3600,2400           page size in pixels            view=1800,1200   page view size
//   border=2,#FF000000       border class and colour        shadowDirection=1
//   caption=Upper|Lower      page captions (scheme 0, solid, banner 0)
//   [object]
//   type=1                   1 picture, 2 text box, 3 panel
//   corners=0.1,0.1,0.4,0.4  fractions of the page
//   picture=photo.png        a picture of the folder (pictures and panels)
//   frame=5,#FFFFFFFF        shadow=10,100,45 (size, density, angle)   rotation=10
//   opacity=0.8   visible=1   mask=1   linktag=1   holder=2   caption=Upper|Lower
//   text=Hello|World  font=Arial,24  textcolor=#FF000000  depth=10,1,#FF808080
//   outline=2,#FFFFFFFF  centred=1  texture=KVTX-name.jpg
//
// The folder is copied to a scratch working folder first; the background is the folder's
// "_img_00.png" (and "refBMP.jpg" when present), else white.
#include "Probe.h"
#include "base/Conversions.h"

#include "ProbeProgram.h"
#include "ProbePrompter.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "pagefile/OpenAndSave.h"
#include "render/Compositor.h"
#include "render/RenderState.h"
#include "shell/AppInstance.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::pagefile;
using namespace kv::shell;

namespace {

QRgb colourOf(const QString& text, QRgb fallback)
{
    QString t = text.trimmed();
    if (t.startsWith('#'))
        t.remove(0, 1);
    bool ok = false;
    uint v = t.toUInt(&ok, 16);
    if (!ok)
        return fallback;
    return t.size() <= 6 ? (0xFF000000u | v) : v;
}

QStringList parts(const QString& value) { return value.split(','); }

bool setObjectKey(TCollageGraphic& g, PageObject& object, const QString& key, const QString& value,
                  const QString& folder, QTextStream& out)
{
    const QStringList p = parts(value);
    if (key == "type")
        g.typeID = ObjectKind(value.toInt());
    else if (key == "corners" && p.size() == 4) {
        g.geometry.corners = {StrToFloatEitherSeparator(p[0]), StrToFloatEitherSeparator(p[1]),
                     StrToFloatEitherSeparator(p[2]), StrToFloatEitherSeparator(p[3])};
    } else if (key == "picture") {
        const auto path = WorkingFolder(folder).filePath(value.trimmed());
        object.picture = path ? ReadPictureFile(*path) : Bitmap();
        if (object.picture.isEmpty()) {
            out << "cannot read picture " << value << "\n";
            return false;
        }
    } else if (key == "frame") {
        g.frame.width = p.value(0).toInt();
        g.frame.color = colourOf(p.value(1), 0xFFFFFFFF);
    } else if (key == "shadow") {
        g.dropShadow.width = p.value(0).toInt();
        g.dropShadow.opacity = p.value(1, "100").toInt();
        g.dropShadow.angle = p.value(2, "45").toInt();
    } else if (key == "rotation")
        g.geometry.rotation = value.toFloat();
    else if (key == "opacity")
        g.opacity = value.toFloat();
    else if (key == "visible")
        g.visible = value.toInt() == 1;
    else if (key == "mask")
        g.isMask = value.toInt() == 1;
    else if (key == "linktag")
        g.isLinkTag = value.toInt() == 1;
    else if (key == "holder")
        g.holderType = HolderType(value.toInt());
    else if (key == "caption") {
        g.captions.upper = value.section('|', 0, 0);
        g.captions.lower = value.section('|', 1);
    } else if (key == "text")
        g.text = QString(value).replace('|', "\r\n");
    else if (key == "font") {
        g.textStyle.fontFamily = p.value(0);
        g.textStyle.fontSize = p.value(1, "24").toFloat();
    } else if (key == "textcolor")
        g.textStyle.color = colourOf(value, 0xFF000000);
    else if (key == "depth") {
        g.threeD.depth = p.value(0).toInt();
        g.threeD.angle = p.value(1, "1").toInt();
        g.threeD.color = colourOf(p.value(2), 0xFF808080);
    } else if (key == "outline") {
        g.textStyle.outline = p.value(0).toInt();
        g.textStyle.outlineColor = colourOf(p.value(1), 0xFFFFFFFF);
    } else if (key == "centred")
        g.stackOrder = value.toInt() ? 1000 : 0;
    else if (key == "texture")
        g.textureStr = value;
    else {
        out << "unknown key " << key << "\n";
        return false;
    }
    return true;
}

// Composes the open page and writes it; the exit code of the command.
int writeComposed(AppContext& app, bool full, const QString& target, QTextStream& out)
{
    QElapsedTimer timer;
    timer.start();
    ApplyGraphics(app, ComposeRequest{.resolution = full ? Resolution::Full : Resolution::Screen});
    const qint64 ms = timer.elapsed();
    const Bitmap& result = full ? app.render.pageComposite : app.doc.pageImage;
    if (result.isEmpty() || !kv::pixels::SaveBitmapFile(result, target)) {
        out << "nothing written to " << target << "\n";
        return 1;
    }
    out << app.page.graphicCount << " objects composed in " << ms << " ms: " << result.width()
        << " x " << result.height() << " written to " << target << "\n";
    return 0;
}

// A program of its own over a scratch data folder, removed afterwards.
using ScratchProgram = ProbeProgram<>;

int composePageFile(const QString& pageFile, bool full, const QString& target, QTextStream& out)
{
    ScratchProgram program(out);
    AppContext& app = program.app();
    QDir().mkpath(app.paths.programDataDir);
    OpenPageFile(app, pageFile);
    if (!app.lifecycle.pageFileLoaded) {
        out << "kvprobe compose: " << pageFile << " could not be opened\n";
        return 1;
    }
    // The frames and shadows of a page scale with its view, so the page is composed again
    // in the view the main window gives it, every object drawn anew.
    const PageFit fit = FitPageToWindow(QSizeF(1300, 980), WindowFurniture{}, app.page.pageWidth,
                                        app.page.pageHeight, app.view.zoomFactor);
    if (fit.valid)
        app.view.viewImageSize = QSizeF(fit.imageSize.toSize());
    for (int i = 1; i <= app.page.graphicCount; ++i)
        app.page.object(i).graphicChanged = true;
    return writeComposed(app, full, target, out);
}

int compose(const QStringList& args, QTextStream& out)
{
    const bool full = args.contains("--full");
    QStringList files = args;
    files.removeAll("--full");
    if (files.size() != 2) {
        out << "usage: kvprobe compose <page.kvp | folder with page.txt> <out.png> [--full]\n";
        return 2;
    }
    if (QFileInfo(files[0]).isFile())
        return composePageFile(files[0], full, files[1], out);
    const QString source = QDir(files[0]).absolutePath();
    QFile description(source + "/page.txt");
    if (!description.open(QIODevice::ReadOnly | QIODevice::Text)) {
        out << "cannot read " << description.fileName() << "\n";
        return 1;
    }
    ScratchProgram program(out);
    AppContext& app = program.app();
    app.paths.tempFilesDir = program.scratch.path() + "/work/";
    app.doc.folder = kv::page::WorkingFolder(app.paths.tempFilesDir);
    const WorkingFolder work = app.doc.folder;
    work.ensureExists();
    for (const QString& name : QDir(source).entryList(QDir::Files))
        QFile::copy(source + "/" + name, work.path() + name);

    Page& page = app.page;
    page.pageWidth = 1200;
    page.pageHeight = 900;
    PageObject object;
    bool inObject = false;
    auto finishObject = [&]() {
        if (!inObject)
            return true;
        object.graphic.pictureSlot = page.lowestFreePictureSlot();
        object.graphic.savedImageID = page.lowestFreeRenderSlot();
        if (!object.picture.isEmpty())
            kv::pixels::SaveBitmapFile(object.picture, *work.filePath(ImgJpgFileName(object.graphic.pictureSlot)));
        object.graphicChanged = true;
        if (page.appendObject(object) == 0) {
            out << "too many objects\n";
            return false;
        }
        object = PageObject();
        return true;
    };
    int lineNumber = 0;
    while (!description.atEnd()) {
        const QString line = QString::fromUtf8(description.readLine()).trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line == "[object]") {
            if (!finishObject())
                return 1;
            object.graphic.visible = true;
            object.graphic.typeID = ObjectKind::Picture;
            inObject = true;
            continue;
        }
        const QString key = line.section('=', 0, 0).trimmed().toLower();
        const QString value = line.section('=', 1).trimmed();
        const QStringList p = parts(value);
        bool ok = true;
        if (inObject)
            ok = setObjectKey(object.graphic, object, key, value, work.path(), out);
        else if (key == "page") {
            page.pageWidth = p.value(0).toInt();
            page.pageHeight = p.value(1).toInt();
        } else if (key == "view")
            app.view.viewImageSize = QSizeF(p.value(0).toDouble(), p.value(1).toDouble());
        else if (key == "border") {
            page.borderWidthNum = p.value(0).toInt();
            page.borderColor = colourOf(p.value(1), 0xFF000000);
        } else if (key == "shadowdirection")
            page.shadowDirection = value.toInt();
        else if (key == "caption") {
            page.multiPage.pageCaptionUpper = value.section('|', 0, 0);
            page.multiPage.pageCaptionLower = value.section('|', 1);
        } else {
            out << "unknown key " << key << "\n";
            ok = false;
        }
        if (!ok) {
            out << "page.txt line " << lineNumber << "\n";
            return 1;
        }
    }
    if (!finishObject())
        return 1;
    if (page.pageWidth < 1 || page.pageHeight < 1) {
        out << "the page needs a size\n";
        return 1;
    }
    if (!QFile::exists(*work.filePath(kFullBackgroundFile)))
        kv::pixels::SaveBitmapFile(Bitmap(page.pageWidth, page.pageHeight, 0xFFFFFFFF), *work.filePath(kFullBackgroundFile));

    return writeComposed(app, full, files[1], out);
}

static ProbeCommand reg("compose",
                        "<page.kvp | folder> <out.png> [--full]: open a page file as the program "
                        "does, or a folder's page.txt (see cmd_compose.cpp), and write the "
                        "composed page (--full: at full resolution)",
                        compose);

}  // namespace
