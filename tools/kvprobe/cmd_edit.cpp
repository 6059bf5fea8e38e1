// kvprobe edit <dataRoot> <step>...: builds a page of pictures and runs the canvas
// editing handlers on it step by step, as the page view would, then prints the records.
// Steps (points in page-image pixels; the page image has the page's own size):
//   page=WxH                the page size (default 800x600)
//   add=<file>@x,y,w,h      a picture object from a file, standing on that rectangle
//   press=x,y  ctrl-press=x,y  release=x,y   a press or release on the page
//   drag=x,y,dx,dy          a drag of the selection frame (or of a grip) by dx,dy
//   turn=x,y,degrees        a press on a rotation handle turned that far about the centre
//   key=Right|Left|Up|Down[+shift]   an arrow key
//   commit                  commits the selection
//   duplicate  delete  copy  paste   the object commands (delete asks nothing here)
//   restack=<command>       "Bring To Front", "Back One", ...
//   print                   the objects' records and the selection
#include "Probe.h"

#include "ProbePrompter.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "page/CanvasEditing.h"
#include "page/LayerStrip.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Restacking.h"
#include "page/Selection.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::shell;

namespace {

// The clipboard of one probe run.
class ProbeDesktop : public QtDesktop
{
public:
    // Public so that the copy step can print the picture's size. It lives in memory, so a run
    // leaves the system clipboard alone, and it is a null image until something is copied.
    QImage clip;
    void setClipboardImage(const QImage& image) override { clip = image; }
    QImage clipboardImage() const override { return clip; }
    // Text is dropped and reads back empty, so this clipboard can only ever hold a picture.
    void setClipboardText(const QString&) override {}
    QString clipboardText() const override { return {}; }
    // Fixed, so that a key held down while the probe runs cannot change the outcome; ctrl-press
    // hands its modifier to the handler instead.
    bool controlKeyHeld() const override { return false; }
};

// Reads exactly count comma-separated numbers, blanks around them allowed. With a count of 2, "10,
// 20" gives 10 and 20, while "10", "10,20,30" and "10,x" give nullopt, which the steps turn into a
// refusal.
std::optional<std::vector<double>> numbers(const QString& text, int count)
{
    const QStringList parts = text.split(',');
    if (parts.size() != count)
        return std::nullopt;
    std::vector<double> values;
    for (const QString& part : parts) {
        bool ok = false;
        values.push_back(part.trimmed().toDouble(&ok));
        if (!ok)
            return std::nullopt;
    }
    return values;
}

// Lists the objects by their numbers, which run from 1 to graphicCount, and then the selection
// frame if one is showing.
void printPage(AppContext& app, QTextStream& out)
{
    Page& page = app.page;
    out << "objects " << page.graphicCount << ", selected " << page.currentGraphic << "\n";
    for (int i = 1; i <= page.graphicCount; ++i) {
        const TCollageGraphic& g = page.graphic(i);
        // Stays "?" when ObjectImageRect throws, so one object without a usable rectangle does not
        // cut the listing short.
        QString rect = QStringLiteral("?");
        try {
            const QRectF r = ObjectImageRect(app.view, page, i);
            rect = QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        } catch (const std::exception&) {
        }
        out << i << ": type " << int(g.typeID) << " jpg " << g.pictureSlot << " at " << rect
            << " corners " << cornersText(g.geometry.corners)
            << " rotation " << g.geometry.rotation << " visible " << g.visible << " locked "
            << g.disabled << " undo " << page.object(i).undoCoordinates[0].undoCnt << "\n";
    }
    const SelectionFrame& frame = app.view.canvas.live.selectionRect;
    if (frame.visible) {
        out << "frame " << frame.rect.x() << "," << frame.rect.y() << " " << frame.rect.width()
            << "x" << frame.rect.height() << " rotation " << frame.rotation << "\n";
    }
}

// Runs the steps in order on one AppContext, so each step sees the page, selection and clipboard
// left by those before it. The first step that cannot be read ends the run with exit code 2;
// whatever earlier steps printed stays printed. The records come out only at print steps, which
// may stand between edits to compare before and after.
int runEdit(const QStringList& args, QTextStream& out)
{
    if (args.size() < 2) {
        out << "usage: kvprobe edit <dataRoot> <step>... (see tools/kvprobe/cmd_edit.cpp)\n";
        return 2;
    }
    // The instance is handed these objects, so they are declared ahead of it: locals are destroyed
    // in reverse order, and the instance goes first.
    ProbePrompter prompter(&out);
    ProbeDesktop desktop;
    SessionCredentialStore credentials;
    const ProductPaths paths =
        ProductPaths::compute(QDir(args.at(0)).absolutePath(), QCoreApplication::applicationDirPath());
    for (const QString& failed : CreateProductFolders(paths))
        out << "cannot create " << failed << "\n";
    HeadlessWindows windows;
    AppInstance instance(prompter, desktop, credentials, paths, windows);
    AppContext& app = instance.context();
    // The edits are checked on the records; nothing needs the page composed.
    app.doc.recomposeRequested.disconnectAll();
    Page& page = app.page;
    // This size holds until a page step changes it, so page belongs ahead of the add steps whose
    // rectangles are measured on it.
    page.pageWidth = 800;
    page.pageHeight = 600;
    QDir().mkpath(app.paths.tempFilesDir);

    for (const QString& step : args.mid(1)) {
        // Splits at the first "=" only, so a value may contain more of them, as a file name might.
        // A step without "=" gets an empty value.
        const QString name = step.section('=', 0, 0);
        const QString value = step.section('=', 1);
        bool understood = true;
        if (name == QLatin1String("page")) {
            // A missing or unreadable part becomes 0 and is refused, so "page=800" fails on its
            // height.
            const QStringList wh = value.split('x');
            page.pageWidth = wh.value(0).toInt();
            page.pageHeight = wh.value(1).toInt();
            understood = page.pageWidth > 0 && page.pageHeight > 0;
        } else if (name == QLatin1String("add")) {
            // The first "@" ends the file name, so the path itself must not contain one.
            const auto rect = numbers(value.section('@', 1), 4);
            const Bitmap picture = LoadPictureFile(value.section('@', 0, 0));
            if (!rect || picture.isEmpty()) {
                // Object numbers start at 1, so 0 means no object was added. The corners are then
                // left alone and the step still counts as read.
                understood = false;
            } else if (const int i = LoadSubImage(app.doc, app.prompter, picture)) {
                SetObjectCorners(app.view, page, i, QRectF((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]));
            }
        } else if (name == QLatin1String("press") || name == QLatin1String("ctrl-press")) {
            const auto p = numbers(value, 2);
            // Tells only whether the point could be read, not whether the press hit an object.
            understood = bool(p);
            if (p)
                PressOnPage(app, Qt::LeftButton,
                            name == QLatin1String("press") ? Qt::NoModifier
                                                               : Qt::ControlModifier,
                            QPointF((*p)[0], (*p)[1]));
        } else if (name == QLatin1String("release")) {
            const auto p = numbers(value, 2);
            understood = bool(p);
            if (p)
                ReleaseOnPage(app, QPointF((*p)[0], (*p)[1]));
        } else if (name == QLatin1String("drag")) {
            const auto d = numbers(value, 4);
            understood = bool(d);
            if (d) {
                // The last two numbers are an offset, not a target: "drag=100,100,30,0" presses at
                // 100,100 and drags to 130,100.
                const QPointF from((*d)[0], (*d)[1]);
                // These are the handlers of the selection frame, not of the page, so the step
                // works on the current selection. The whole offset arrives in a single move
                // between press and release.
                PressSelectionFrame(app, Qt::LeftButton, Qt::NoModifier, from);
                DragSelectionFrame(app.doc, app.operations, Qt::NoModifier, from + QPointF((*d)[2], (*d)[3]));
                ReleaseSelectionFrame(app.doc);
            }
        } else if (name == QLatin1String("turn")) {
            const auto d = numbers(value, 3);
            understood = bool(d);
            if (d) {
                const QPointF at((*d)[0], (*d)[1]);
                PressOnPage(app, Qt::LeftButton, Qt::NoModifier, at);
                // Read after the press, which may change the selection and its frame, and kept for
                // the whole turn so that the points lie on one circle.
                const QPointF centre = app.view.canvas.live.selectionRect.rect.center();
                const QPointF off = at - centre;
                const double r = std::hypot(off.x(), off.y());
                // Screen y grows downwards, hence the minus sign here and again where the point is
                // rebuilt. From a point 50 to the right of the centre, start is 0; turning 90
                // gives an angle of -90 degrees and a point 50 below the centre, which is
                // clockwise on screen.
                const double start = std::atan2(-off.y(), off.x());
                // Small steps, clockwise for a positive angle, as a hand would turn it.
                const int steps = std::max(1, int(std::abs((*d)[2]) / 5));
                // 90 degrees takes 18 moves of 5, 12 degrees takes 2 of 6, and 3 degrees takes a
                // single one. The last move lands on the full angle.
                for (int s = 1; s <= steps; ++s) {
                    const double a = start - (*d)[2] * s / steps * std::numbers::pi / 180;
                    DragOnPage(app.doc, Qt::NoModifier,
                               centre + QPointF(r * std::cos(a), -r * std::sin(a)));
                }
                ReleaseOnPage(app, at);
            }
        } else if (name == QLatin1String("key")) {
            // Key names must match exactly, case included; any other name leaves the code at 0 and
            // the step is refused.
            const QString key = value.section('+', 0, 0);
            const Qt::KeyboardModifiers mods =
                value.endsWith(QLatin1String("+shift")) ? Qt::ShiftModifier : Qt::NoModifier;
            const int code = key == QLatin1String("Right") ? Qt::Key_Right
                             : key == QLatin1String("Left") ? Qt::Key_Left
                             : key == QLatin1String("Up")   ? Qt::Key_Up
                             : key == QLatin1String("Down") ? Qt::Key_Down
                                                            : 0;
            understood = code != 0;
            if (code)
                PressKey(app.doc, code, mods);
        } else if (name == QLatin1String("commit")) {
            app.doc.commitSelection();
        } else if (name == QLatin1String("duplicate")) {
            DuplicateSelection(app.doc, app.prompter, app.operations);
        } else if (name == QLatin1String("delete")) {
            // Taken before the commit, which may clear the current selection and with it the
            // number of the object to delete.
            const int c = page.currentGraphic;
            app.doc.commitSelection();
            DoObjectDelete(app.doc, c);
        } else if (name == QLatin1String("copy")) {
            // app.desktop is the ProbeDesktop made above, so the copied picture can be read back
            // from its clip.
            CopySelectionToClipboard(app.doc, app.operations, app.desktop);
            out << "clipboard " << desktop.clip.width() << "x" << desktop.clip.height() << "\n";
        } else if (name == QLatin1String("paste")) {
            PasteClipboard(app);
        } else if (name == QLatin1String("restack")) {
            // The words are compared exactly and contain spaces, so the step must reach the
            // program as one argument.
            static const std::pair<const char*, Restack> kMoves[] = {
                {"Bring To Front", Restack::BringToFront},
                {"Send To Back", Restack::SendToBack},
                {"Forward One", Restack::ForwardOne},
                {"Back One", Restack::BackOne},
                {"Behind Prev Object", Restack::BehindPrevObject},
                {"Front of Prev Object", Restack::FrontOfPrevObject},
            };
            // Stays false unless a word in the table matches, so a misspelt command ends the run
            // instead of passing unnoticed.
            understood = false;
            for (const auto& [word, move] : kMoves) {
                if (value == QLatin1String(word)) {
                    ReorderLayer(app.doc, app.prompter, app.operations, move);
                    understood = true;
                }
            }
        } else if (name == QLatin1String("print")) {
            printPage(app, out);
        } else {
            understood = false;
        }
        if (!understood) {
            out << "kvprobe edit: cannot read step " << step << "\n";
            return 2;
        }
    }
    return 0;
}

static ProbeCommand reg("edit",
                        "<dataRoot> <step>...: run the canvas editing handlers on a page of "
                        "pictures (add=, press=, drag=, turn=, key=, commit, duplicate, "
                        "delete, copy, paste, restack=, print)",
                        runEdit);

}  // namespace
