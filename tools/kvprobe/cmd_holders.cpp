// kvprobe holder-load / guide-cut: the holder picture loader on a picture file with a given
// working folder, and the cut of the page area under a guide from a composed page.
#include "Probe.h"
#include "ProbePrompter.h"

#include "base/AppContext.h"
#include "base/Conversions.h"
#include "editing/GuideCopy.h"
#include "page/HolderPictureSetup.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "pixels/Bitmap.h"
#include "pixels/JpegFiles.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "projects/holders/HolderPictures.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;
using namespace kv::projects;
using namespace kv::shell;

namespace {

// The probe's prompter answering the upscale question as told.
class AnsweringPrompter : public ProbePrompter
{
public:
    // The reply is fixed when the prompter is built, so all upscale questions of one run get the
    // same answer.
    AnsweringPrompter(QTextStream* out, bool yes) : ProbePrompter(out), mYes(yes) {}
    bool askYesNo(const QString& question) override
    {
        // Called for its effect only: what the base class answers is dropped, and mYes decides.
        ProbePrompter::askYesNo(question);
        return mYes;
    }

private:
    bool mYes;
};

// Splits at a lower-case x and wants exactly two whole numbers: "640x480" gives QSize(640, 480),
// while "640", "640X480" and "640x480x2" give nullopt. "0x0" is accepted and equals the command's
// default.
std::optional<QSize> sizeArgument(const QString& text)
{
    const QStringList parts = text.split(u'x');
    // toInt returns 0 for bad text, so only these flags tell a typed 0 from a word that is no
    // number.
    bool okW = false, okH = false;
    if (parts.size() != 2)
        return std::nullopt;
    const QSize size(parts[0].toInt(&okW), parts[1].toInt(&okH));
    if (!okW || !okH)
        return std::nullopt;
    return size;
}

}  // namespace

static ProbeCommand holderLoadCommand(
    "holder-load",
    "<picture> --mode 0|1|2 --dir <folder> [--holder WxH] [--ratio R] [--answer yes|no]: load a "
    "picture as the popup photo (0), graphic message (1) or menu photo (2) with <folder> as "
    "working folder, with a photo holder of WxH page pixels and a holder of ratio R; prints the "
    "stored name, its size and the field that records it",
    [](const QStringList& args, QTextStream& out) {
        // Returning 2 from the lambda lets a caller print the usage and leave in one statement.
        // Failures of the work itself return 1 instead.
        const auto usage = [&] {
            out << "usage: kvprobe holder-load <picture> --mode 0|1|2 --dir <folder> [--holder WxH] "
                   "[--ratio R] [--answer yes|no]\n";
            return 2;
        };
        // Has to come before args[0] is read below.
        if (args.isEmpty())
            return usage();
        QString picture = args[0], dir, answer = QStringLiteral("no");
        // -1 stands for a mode not given or not one of 0, 1 and 2; the check after the loop turns
        // both into the usage text.
        int mode = -1;
        QSize holder(0, 0);
        double ratio = 0;
        // Options come in pairs behind the picture, key at k and value at k + 1: with "a.jpg
        // --mode 1 --dir d" the loop sees k = 1 and k = 3. A last key without a value gives the
        // usage text, and a repeated key keeps its last value.
        for (int k = 1; k < args.size(); k += 2) {
            if (k + 1 >= args.size())
                return usage();
            const QString& key = args[k];
            const QString& value = args[k + 1];
            if (key == "--mode") {
                mode = value == "0" ? 0 : value == "1" ? 1 : value == "2" ? 2 : -1;
            } else if (key == "--dir") {
                dir = value;
            } else if (key == "--holder") {
                const std::optional<QSize> s = sizeArgument(value);
                if (!s)
                    return usage();
                holder = *s;
            } else if (key == "--ratio") {
                ratio = StrToFloatEitherSeparator(value);
            } else if (key == "--answer" && (value == "yes" || value == "no")) {
                answer = value;
            } else {
                // An --answer other than yes or no also ends here, because its branch tests key
                // and value together.
                return usage();
            }
        }
        // Mode and folder are required although they are written as options; holder, ratio and
        // answer have defaults.
        if (mode < 0 || dir.isEmpty())
            return usage();

        // Declared ahead of the instance, like the prompter, desktop, credentials and windows, so
        // that all of them are destroyed after it. The folder with the instance's data is deleted
        // last.
        QTemporaryDir scratch;
        AnsweringPrompter prompter(&out, answer == "yes");
        QtDesktop desktop;
        SessionCredentialStore credentials;
        HeadlessWindows windows;
        AppInstance instance(prompter, desktop, credentials,
                             ProductPaths::compute(scratch.path() + "/data", QCoreApplication::applicationDirPath()),
                             windows);
        AppContext& app = instance.context();
        // absolutePath() normally ends without a slash, so one is added. The folder has to be
        // replaced here and in the document on the next line, which reads this value; otherwise
        // the two would name different folders.
        app.paths.tempFilesDir = QDir(dir).absolutePath() + u'/';
        app.doc.folder = kv::page::WorkingFolder(app.paths.tempFilesDir);
        // Without --holder both measures are set to 0.
        app.page.multiPage.photoHolderPixelWidth = holder.width();
        app.page.multiPage.photoHolderPixelHeight = holder.height();
        // The object whose link records a popup photo or message.
        PageObject object;
        object.graphic.visible = true;
        // Both free slots are asked for before the object joins the page, so its own numbers
        // cannot count as taken.
        object.graphic.pictureSlot = app.page.lowestFreePictureSlot();
        object.graphic.savedImageID = app.page.lowestFreeRenderSlot();
        // The object is moved from here, so later code must reach it through the page and not
        // through this variable.
        app.page.appendObject(std::move(object));

        HolderPictureSetup setup;
        // The cast is sound because the option loop lets only 0, 1 and 2 through.
        setup.mode = HolderMode(mode);
        // The menu photo aims at entry 0, matching the menuItemLinks[0] printed below; the other
        // two modes aim at number 1, for the object appended above.
        setup.target = mode == 2 ? 0 : 1;
        setup.box = HolderBoxSize(ratio);
        HolderEditor editor = OpenHolderEditor(setup);
        // A relative picture path is made absolute against the current folder, not against the
        // --dir folder.
        const HolderLoadResult r = LoadHolderPicture(app.doc, app.projects, app.prompter, editor,
                                                     QFileInfo(picture).absoluteFilePath());
        if (r.outcome == HolderLoad::Ignored) {
            out << "kvprobe holder-load: " << picture << " does not exist\n";
            return 1;
        }
        if (r.outcome == HolderLoad::Failed)
            return 1;
        // The field name follows from the mode alone; it is not read back from the document.
        out << r.name << " " << r.size.width() << " x " << r.size.height() << " "
            << (mode == 2 ? "menuItemLinks[0]" : "linkPointer") << "\n";
        return 0;
    });

static ProbeCommand guideCutCommand(
    "guide-cut",
    "<composite.png> <x1> <y1> <x2> <y2> <out.png>: the part of the composed page under a guide "
    "whose corners are these texts, as a page file holds them (either decimal separator)",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() != 6) {
            out << "usage: kvprobe guide-cut <composite.png> <x1> <y1> <x2> <y2> <out.png>\n";
            return 2;
        }
        // An unreadable picture shows as an empty bitmap, so isEmpty() is the error test here.
        const Bitmap source = ReadPictureFile(args[0]);
        if (source.isEmpty()) {
            out << "kvprobe guide-cut: " << args[0] << " could not be read\n";
            return 1;
        }
        TCollageGraphic guide;
        // The order is x1, y1, x2, y2, as on the command line; "12.5" and "12,5" are both
        // accepted.
        guide.geometry.corners = PageCorners{StrToFloatEitherSeparator(args[1]), StrToFloatEitherSeparator(args[2]),
                                    StrToFloatEitherSeparator(args[3]), StrToFloatEitherSeparator(args[4])};
        // A blank x1 yields an empty bitmap without calling GuideRegion, so a guide without
        // coordinates and a cut that comes back empty end in the same message.
        const Bitmap cut = args[1].trimmed().isEmpty() ? Bitmap() : GuideRegion(source, guide);
        if (cut.isEmpty()) {
            out << kGuideCoordinatesMessage << "\n";
            return 1;
        }
        if (!kv::pixels::SaveBitmapFile(cut, args[5])) {
            out << "kvprobe guide-cut: " << args[5] << " could not be written\n";
            return 1;
        }
        out << cut.width() << " x " << cut.height() << " written to " << args[5] << "\n";
        return 0;
    });

// The holder picture editor's picking handlers, bound to no control.
static ProbeCommand holderPickCommand(
    "holder-pick",
    "(audio|text|remove)...: the holder picture editor's handlers that no control reaches, in "
    "turn (audio: ask for the audio link, text: ask for the text link, toggling, remove: drop "
    "both); prints each message and the two flags after each step",
    [](const QStringList& args, QTextStream& out) {
        if (args.isEmpty()) {
            out << "usage: kvprobe holder-pick (audio|text|remove)...\n";
            return 2;
        }
        QTemporaryDir scratch;
        ProbePrompter prompter(&out);
        QtDesktop desktop;
        SessionCredentialStore credentials;
        HeadlessWindows windows;
        AppInstance instance(prompter, desktop, credentials,
                             ProductPaths::compute(scratch.path(), QCoreApplication::applicationDirPath()), windows);
        // One editor serves all steps, so each step starts from the flags the previous one left.
        HolderEditor editor = OpenHolderEditor(HolderPictureSetup{});
        for (const QString& step : args) {
            if (step == "audio")
                PickHolderAudioLink(instance.context().prompter, editor);
            else if (step == "text")
                PickHolderPopupTextLink(instance.context().prompter, editor);
            else if (step == "remove")
                DropHolderLinkPicks(editor);
            else {
                // Steps are not checked in advance: those ahead of an unknown word have already
                // run and printed their flags.
                out << "kvprobe holder-pick: unknown step " << step << "\n";
                return 2;
            }
            out << step << ": audio " << int(editor.pickAudioLink) << " text " << int(editor.pickPopupTextLink) << "\n";
        }
        return 0;
    });
