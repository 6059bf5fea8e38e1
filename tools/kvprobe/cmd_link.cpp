// kvprobe link <in.kvp> <out.kvp> <n> <command> [value] [options]: runs a [Link] row on
// object n of a page file, then the OK of the row's dialog with the value, and saves the
// page. A refusal prints its text and exits 1.
#include "Probe.h"
#include "ProbeProgram.h"
#include "ProbePrompter.h"
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/OpenAndSave.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"
#include "web/MediaLinks.h"
#include "web/PopupText.h"
#include "web/VideoLink.h"
#include "web/links/LinkMenu.h"
#include "web/links/LinkTargets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::pagefile;
using namespace kv::web;
using namespace kv::shell;

namespace {

// The windows of the probe: a link dialog "opens" by recording its kind; its OK is the
// command's own step.
class ProbeLinkWindows : public HeadlessWindows
{
public:
    // -1 means that no dialog was asked for since the last reset in opens().
    int openedKind = -1;
    void showLinkDialog(int kind) override { openedKind = kind; }
};

// One set of options for all commands; each command reads just the fields it needs and passes over
// the rest without complaint. "url", for instance, looks at the value alone.
struct LinkOptions
{
    QString value;
    // Minutes and seconds stay text, so that ApplyVideoLink can refuse what is not digits.
    QString minutes;
    QString seconds;
    bool autoplay = false;
    bool loop = false;
    bool showAtOpen = false;
    bool closingX = false;
    // Handed on inverted: the media link takes !sameTab as its second field.
    bool sameTab = false;
    bool fit = false;
};

using LinkProgram = ProbeProgram<ProbeLinkWindows>;

// A row's checks; true when its dialog would open.
bool opens(AppContext& app, ProbeLinkWindows& windows, LinkRow row)
{
    // The reset keeps a dialog recorded by an earlier row from counting for this one. RunLinkRow
    // has to be evaluated before openedKind, since the row's call to showLinkDialog is what sets
    // it; a row that returns true without asking for a dialog still counts as refused.
    windows.openedKind = -1;
    return RunLinkRow(app, row) && windows.openedKind >= 0;
}

// One command: the row it runs and the dialog's OK. Returns false on a refusal.
struct LinkCommand
{
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything; all they
    // work on comes in through the arguments.
    bool (*run)(AppContext& app, ProbeLinkWindows& windows, const LinkOptions& o);
};

// Looks for the mark anywhere in the text, so "song.mp3" counts as a local file.
bool isAddress(const QString& value)
{
    return value.contains(QLatin1String("://"));
}

// Most entries follow one pattern: opens() runs the row's checks, then the dialog's fields are
// filled from the options and handed to the function behind its OK. They act on currentGraphic,
// which runLink sets beforehand. "remove" and "copy-to" have no dialog and skip opens().
constexpr LinkCommand kCommands[] = {
    {"audio",
     [](AppContext& app, ProbeLinkWindows& w, const LinkOptions& o) {
         if (!opens(app, w, LinkRow::Audio))
             return false;
         // The conditional below selects the field itself, so exactly one of the two receives the
         // value and the other keeps its default.
         AudioFields fields;
         (isAddress(o.value) ? fields.internetAddress : fields.localFile) = o.value;
         return SetAudioLink(app.doc, app.prompter, fields);
     }},
    {"pdf",
     [](AppContext& app, ProbeLinkWindows& w, const LinkOptions& o) {
         if (!opens(app, w, LinkRow::Pdf))
             return false;
         PdfFields fields = PdfPrefill(app.doc);
         fields.name = o.value;
         // An existing file fills both fields: "docs/menu.pdf" gives that text as pickedPath and
         // "menu.pdf" as name. Any other value is kept as the name just as typed, with no picked
         // path from here.
         if (!o.value.isEmpty() && QFileInfo(o.value).isFile()) {
             fields.pickedPath = o.value;
             fields.name = QFileInfo(o.value).fileName();
         }
         // Both settings are overwritten, so leaving an option out switches the setting off;
         // "text" below keeps the page's instead.
         fields.showFirst = o.showAtOpen;
         fields.closingX = o.closingX;
         return SetPdfLink(app.doc, app.prompter, fields);
     }},
    {"page",
     [](AppContext& app, ProbeLinkWindows& w, const LinkOptions& o) {
         if (!opens(app, w, LinkRow::Page))
             return false;
         // No result is looked at, so once the dialog has opened this command counts as done.
         SetPageLink(app.doc, o.value);
         return true;
     }},
    {"url",
     [](AppContext& app, ProbeLinkWindows& w, const LinkOptions& o) {
         return opens(app, w, LinkRow::ExternalUrl) && SetUrlLink(app.doc, app.prompter, o.value);
     }},
    {"email",
     [](AppContext& app, ProbeLinkWindows& w, const LinkOptions& o) {
         return opens(app, w, LinkRow::Email) && SetEmailLink(app.doc, app.prompter, o.value);
     }},
    {"embedded",
     [](AppContext& app, ProbeLinkWindows& w, const LinkOptions& o) {
         if (!opens(app, w, LinkRow::EmbeddedPage))
             return false;
         SetEmbeddedPageLink(app.doc, {o.value, o.fit, o.showAtOpen}, false);
         return true;
     }},
    {"html",
     [](AppContext& app, ProbeLinkWindows& w, const LinkOptions& o) {
         if (!opens(app, w, LinkRow::InsertHtml))
             return false;
         QFile file(o.value);
         QStringList lines;
         // Without a value the list stays empty and is still passed on; only a named file that
         // cannot be opened is refused here.
         if (!o.value.isEmpty()) {
             if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                 return false;
             lines = QString::fromUtf8(file.readAll()).split(u'\n');
             // A final line break leaves an empty last entry after the split: "a\nb\n" gives "a",
             // "b" and "", and dropping the last leaves two lines. Just one is dropped, so further
             // blank lines at the end survive. An empty file ends as an empty list.
             if (!lines.isEmpty() && lines.last().isEmpty())
                 lines.removeLast();
         }
         return SetHtmlInsertLink(app.doc, app.prompter, lines);
     }},
    {"media",
     [](AppContext& app, ProbeLinkWindows& w, const LinkOptions& o) {
         if (!opens(app, w, LinkRow::Media))
             return false;
         ApplyMediaLink(app.page.graphic(app.page.currentGraphic), {o.value, !o.sameTab});
         return true;
     }},
    {"video",
     [](AppContext& app, ProbeLinkWindows& w, const LinkOptions& o) {
         if (!opens(app, w, LinkRow::Video))
             return false;
         // Starts from the object's present fields, but only closingX survives from them; the
         // assignments below replace the others named there, so a start time not given becomes
         // empty.
         VideoLinkFields fields = VideoLinkFieldsOf(app.page, app.page.currentGraphic);
         fields.link = o.value;
         fields.startMin = o.minutes;
         fields.startSec = o.seconds;
         fields.autoPlay = o.autoplay;
         fields.loop = o.loop;
         fields.visibleAtStartUp = o.showAtOpen;
         fields.closingX = fields.closingX || o.closingX;  // the page's, kept unless asked for
         if (ApplyVideoLink(app.page, app.page.currentGraphic, fields))
             return true;
         app.prompter.message(QStringLiteral("The start of a video is given in digits only"));
         return false;
     }},
    {"text",
     [](AppContext& app, ProbeLinkWindows& w, const LinkOptions& o) {
         if (!opens(app, w, LinkRow::PopupText))
             return false;
         PopupTextFields fields = PopupTextFieldsOf(app.doc, app.page.currentGraphic, false);
         // The old text is dropped before the value is looked at, so the command without a file
         // applies an empty text.
         fields.lines.clear();
         if (!o.value.isEmpty()) {
             const std::optional<QStringList> lines = ReadPopupTextFile(o.value);
             if (!lines) {
                 app.prompter.message(QStringLiteral("Cannot read ") + o.value);
                 return false;
             }
             fields.lines = PopupTextLinesOf(lines->join(u'\n'));
         }
         // The page-wide settings change only when asked for.
         fields.visibleOnOpening = fields.visibleOnOpening || o.showAtOpen;
         // With "or" an option can switch the setting on but never off.
         fields.closingX = fields.closingX || o.closingX;
         ApplyPopupText(app.doc, app.prompter, app.page.currentGraphic, false, fields, ClockSeededDraw());
         return true;
     }},
    {"remove",
     [](AppContext& app, ProbeLinkWindows&, const LinkOptions&) {
         if (!app.page.isObjectIndex(app.page.currentGraphic))
             return false;
         RemoveLink(app.doc, app.prompter);
         return true;
     }},
    {"copy-to",
     [](AppContext& app, ProbeLinkWindows&, const LinkOptions& o) {
         // Remembered because currentGraphic is about to move, and the comparison at the end needs
         // both objects.
         const int source = app.page.currentGraphic;
         // Text that is no number becomes 0, which is left to the index check.
         const int target = o.value.toInt();
         if (!app.page.isObjectIndex(target))
             return false;
         // Copy and paste both work on the current object, so the order matters: copy, move
         // currentGraphic, paste.
         CopyLink(app.doc);
         app.page.currentGraphic = target;
         PasteLink(app.doc, app.prompter);
         // Success is judged by the link type alone; the targets are not compared. currentGraphic
         // stays on the receiving object.
         return app.page.graphic(target).link.type == app.page.graphic(source).link.type;
     }},
};

// A refusal returns before SavePageFile, so the output page is written only after the command has
// succeeded.
int runLink(const QStringList& args, QTextStream& out)
{
    QStringList plain;
    LinkOptions o;
    for (int k = 0; k < args.size(); ++k) {
        const QString& a = args[k];
        // An option that takes a value but stands last falls through to the plain words, where it
        // counts towards the limit of five.
        if (a == "--min" && k + 1 < args.size())
            o.minutes = args[++k];
        else if (a == "--sec" && k + 1 < args.size())
            o.seconds = args[++k];
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--loop")
            o.loop = true;
        else if (a == "--show-at-open")
            o.showAtOpen = true;
        else if (a == "--closing-x")
            o.closingX = true;
        else if (a == "--same-tab")
            o.sameTab = true;
        else if (a == "--fit")
            o.fit = true;
        else
            plain << a;
    }
    if (plain.size() < 4 || plain.size() > 5) {
        out << "usage: kvprobe link <in.kvp> <out.kvp> <n> <command> [value] [--min M] [--sec S] "
               "[--autoplay] [--loop] [--show-at-open] [--closing-x] [--same-tab] [--fit]\n";
        return 2;
    }
    // value(4) gives an empty string when the fifth word is missing, where plain[4] would be out
    // of range.
    o.value = plain.value(4);
    const LinkCommand* command = nullptr;
    for (const LinkCommand& c : kCommands)
        if (plain[3] == QLatin1String(c.name))
            command = &c;
    LinkProgram program(out);
    AppContext& app = program.app();
    QDir().mkpath(app.paths.programDataDir);
    // Tested before any page is opened, so a mistyped command costs no loading and returns 2 like
    // a usage error.
    if (!command) {
        out << "kvprobe link: " << plain[3] << " is not available yet.\n";
        return 2;
    }
    OpenPageFile(app, plain[0]);
    if (!app.lifecycle.pageFileLoaded) {
        out << "kvprobe link: " << plain[0] << " could not be opened\n";
        return 1;
    }
    const int n = plain[2].toInt();
    if (!app.page.isObjectIndex(n)) {
        out << "kvprobe link: the page has no object " << plain[2] << "\n";
        return 1;
    }
    // The commands get no object number; this assignment is how they learn which object to work
    // on.
    app.page.currentGraphic = n;
    if (!command->run(app, program.windows, o))
        return 1;
    // Read again instead of using n, because "copy-to" moves it: with n = 2 and "copy-to 5" the
    // line describes object 5.
    const int shown = app.page.currentGraphic;
    out << "object " << shown << ": link " << int(app.page.graphic(shown).link.type) << " "
        << app.page.graphic(shown).link.target << "\n";
    return SavePageFile(app.doc, app.paths, app.prompter, plain[1]) ? 0 : 1;
}

}  // namespace

static ProbeCommand reg("link",
                        "<in.kvp> <out.kvp> <n> <command> [value] [options]: runs a [Link] row and its "
                        "dialog's OK on object n (audio, pdf, page, url, email, media, embedded, "
                        "html, text, video, copy-to <m>, remove) and saves the page",
                        runLink);

namespace {

// kvprobe link-kind <page.kvp> <n>: the message of the [Add] row "  Hyperlink", which no menu
// lists, on object n (0: no selection).
int runLinkKind(const QStringList& args, QTextStream& out)
{
    if (args.size() != 2) {
        out << "usage: kvprobe link-kind <page.kvp> <n>\n";
        return 2;
    }
    ProbeProgram<> program(out);
    AppContext& app = program.app();
    QDir().mkpath(app.paths.programDataDir);
    OpenPageFile(app, args[0]);
    if (!app.lifecycle.pageFileLoaded) {
        out << "kvprobe link-kind: " << args[0] << " could not be opened\n";
        return 1;
    }
    const int n = args[1].toInt();
    // 0 is let through on purpose, to show the message for a page with no selection.
    if (n != 0 && !app.page.isObjectIndex(n)) {
        out << "kvprobe link-kind: the page has no object " << args[1] << "\n";
        return 1;
    }
    app.page.currentGraphic = n;
    ShowCurrentLinkKind(app.doc, app.prompter);
    // The page is not saved, and the result is 0 whichever message was shown.
    return 0;
}

}  // namespace

static ProbeCommand regKind("link-kind",
                            "<page.kvp> <n>: what the [Add] row \"  Hyperlink\" (in no menu) says of "
                            "object n's link (0: no selection)",
                            runLinkKind);
