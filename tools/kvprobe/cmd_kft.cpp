// kvprobe tree-template <in.kvp> <first-object> <out.kvp> [--couples C]: marks that object
//     and all above as the slots of a family-tree template (a couples template with C child
//     places when given) and writes the page file.
// kvprobe kft-link <in.kvp> <object> <extended|paternal|maternal|descendants> <out.kvp>:
//     adds a tree link button beside that text object, prints its target and frame, and
//     writes the page file.
// kvprobe record-image <info|siblings|children> <db.sdb> <name> <out.png>: draws the
//     picture of that person's record, siblings or children.
#include "Probe.h"
#include "ProbeProgram.h"
#include "ProbePrompter.h"

#include "base/AppContext.h"
#include "family/FamilyDatabase.h"
#include "family/pictures/RecordPictures.h"
#include "family/templates/TreeLinkButtons.h"
#include "family/templates/TreeTemplates.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/OpenAndSave.h"
#include "pixels/JpegFiles.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::family;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::shell;

namespace {

// Shared by the two commands that work on a page file. Call open() first and object() after it,
// since the object number is checked against the page that is loaded.
struct KftProgram : ProbeProgram<>
{
    explicit KftProgram(QTextStream& out) : ProbeProgram(out)
    {
        // QFile::copy creates no folders, so the target folder has to exist before the loop.
        QDir().mkpath(app().paths.programDataDir);
        const QDir factory(app().paths.resourcesDir + QStringLiteral("ProgramData"));
        // Only plain files are copied, not subfolders. QFile::copy never overwrites, so a file
        // already in the data folder stays as it is. The name is appended directly, which needs
        // programDataDir to end in a slash.
        for (const QString& name : factory.entryList(QDir::Files))
            QFile::copy(factory.filePath(name), app().paths.programDataDir + name);
    }

    // Opens the page file; false (after saying so) when it could not be.
    bool open(const QString& path, QTextStream& out)
    {
        // Success is read from the pageFileLoaded flag, not from the call itself.
        OpenPageFile(app(), path);
        if (!app().lifecycle.pageFileLoaded) {
            out << "kvprobe: " << path << " could not be opened\n";
            return false;
        }
        return true;
    }
    // The object numbered on the command line, or 0 after saying why not.
    int object(const QString& text, QTextStream& out)
    {
        bool ok = false;
        const int i = text.toInt(&ok);
        // Objects count from 1 up to and including graphicCount, which leaves 0 free as the
        // failure value. On a page of 5 objects "5" gives 5, while "0", "6" and "abc" give 0.
        if (!ok || i < 1 || i > app().page.graphicCount) {
            out << "kvprobe: the page has no object " << text << " (it has " << app().page.graphicCount << ")\n";
            return 0;
        }
        return i;
    }
};

// The page is changed in memory and written only by the last statement, so an early return leaves
// the output file untouched.
int runTreeTemplate(const QStringList& args, QTextStream& out)
{
    QStringList plain;
    QString couples;
    for (int k = 0; k < args.size(); ++k) {
        // The option may stand anywhere, and ++k consumes its value. As the very last word it has
        // no value and falls into the plain words: "in.kvp 3 out.kvp --couples" makes four of them
        // and gives the usage text.
        if (args[k] == "--couples" && k + 1 < args.size())
            couples = args[++k];
        else
            plain << args[k];
    }
    if (plain.size() != 3) {
        out << "usage: kvprobe tree-template <in.kvp> <first-object> <out.kvp> [--couples C]\n";
        return 2;
    }
    KftProgram program(out);
    AppContext& app = program.app();
    if (!program.open(plain[0], out))
        return 1;
    const int first = program.object(plain[1], out);
    if (first == 0)
        return 1;
    // MakeTreeTemplate takes no object number, so the first slot has to be made the active object
    // before the call.
    ActivateObject(app.doc, app.operations, first);
    if (!MakeTreeTemplate(app))
        return 1;
    // The count is passed on as typed, and a refusal from SetAutoTreeKind is what marks it as bad.
    // This needs the template made just above. An empty count is treated like a missing option.
    if (!couples.isEmpty() && !SetAutoTreeKind(app.page, true, couples)) {
        out << "kvprobe tree-template: " << couples << " is no number of children\n";
        return 2;
    }
    const PageTreeTemplate& t = app.page.treeTemplate;
    // Slots count from 1, so entry 0 of the arrays is skipped and the last index equals the count.
    // X1 sits in autoTreeRects, while the other three coordinates are arrays of the template
    // itself.
    for (int j = 1; j <= t.autoTreePointCount; ++j)
        out << "slot " << j << ": " << t.autoTreeRects.X1[size_t(j)] << " " << t.treeTemplateY1[size_t(j)] << " "
            << t.treeTemplateX2[size_t(j)] << " " << t.treeTemplateY2[size_t(j)] << "\n";
    out << t.autoTreePointCount << " slots, " << (t.autoTreeType == 1 ? "couples" : "standard") << " tree, "
        << t.numChildrenAutoTree << " child places\n";
    return SavePageFile(app.doc, app.paths, app.prompter, plain[2]) ? 0 : 1;
}

int runKftLink(const QStringList& args, QTextStream& out)
{
    // Maps the command-line word to the link kind; the words must match exactly, and the usage
    // text below repeats them.
    const std::pair<const char*, TreeLinkKind> kinds[] = {
        {"extended", TreeLinkKind::ExtendedTree},
        {"paternal", TreeLinkKind::PaternalTree},
        {"maternal", TreeLinkKind::MaternalTree},
        {"descendants", TreeLinkKind::Descendants},
    };
    // The argument count is tested inside the predicate, ahead of args[2], so a short command line
    // is never indexed out of range. A wrong count and an unknown word both find nothing and share
    // one usage message.
    const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                   [&](const auto& k) { return args.size() == 4 && args[2] == k.first; });
    if (kind == std::end(kinds)) {
        out << "usage: kvprobe kft-link <in.kvp> <object> <extended|paternal|maternal|descendants> <out.kvp>\n";
        return 2;
    }
    KftProgram program(out);
    AppContext& app = program.app();
    if (!program.open(args[0], out))
        return 1;
    const int person = program.object(args[1], out);
    if (person == 0)
        return 1;
    ActivateObject(app.doc, app.operations, person);
    // Returns the number of the new object, with 0 meaning none was added; zero must be ruled out
    // before the number is used as an index.
    const int button = AddTreeLinkButton(app, kind->second);
    if (button == 0) {
        out << "no button was added\n";
        return 1;
    }
    // Runs before the button is read and the page is saved, so the printed frame and the file both
    // show the state after the commit.
    app.doc.commitSelection();
    const TCollageGraphic& g = app.page.graphic(button);
    out << "object " << button << ": " << TreeLinkPicture(kind->second) << " -> " << g.link.target << ", frame "
        << cornersText(g.geometry.corners) << "\n";
    return SavePageFile(app.doc, app.paths, app.prompter, args[3]) ? 0 : 1;
}

int runRecordImage(const QStringList& args, QTextStream& out)
{
    // The count is tested first, which keeps args[0] from being read on an empty command line.
    if (args.size() != 4 || (args[0] != "info" && args[0] != "siblings" && args[0] != "children")) {
        out << "usage: kvprobe record-image <info|siblings|children> <db.sdb> <name> <out.png>\n";
        return 2;
    }
    // ReadDBLines reports failure only through this flag, so the lines must not be used before it
    // is checked.
    bool ok = false;
    const DBLines db = ReadDBLines(args[1], &ok);
    if (!ok) {
        out << "kvprobe record-image: cannot read " << args[1] << "\n";
        return 1;
    }
    const QStringList memo = DBRecordMemoLines(db, args[2]);
    kv::pixels::Bitmap picture;
    if (args[0] == "info") {
        picture = RecordInfoPicture(memo);
    } else {
        // A missing list is told apart from a list without names: the first ends the command with
        // 1, the second goes on to be drawn.
        const auto names = RecordListNames(memo, args[0] == "siblings" ? RecordListKind::Siblings
                                                                        : RecordListKind::Children);
        if (!names) {
            out << "the record has no " << args[0] << " list\n";
            return 1;
        }
        for (const QString& name : *names)
            out << name << "\n";
        picture = RecordListPicture(*names);
    }
    // Printed before the file is written, so the size appears even when saving fails and the
    // command returns 1.
    out << picture.width() << " x " << picture.height() << "\n";
    return kv::pixels::SaveBitmapFile(picture, args[3]) ? 0 : 1;
}

// The argument order is spelled out here and again in the function's usage text; a change to one
// needs the other, as with the two commands below.
static ProbeCommand regTreeTemplate("tree-template",
                                    "<in.kvp> <first-object> <out.kvp> [--couples C]: make that object "
                                    "and all above the slots of a family-tree template",
                                    runTreeTemplate);
static ProbeCommand regKftLink("kft-link",
                               "<in.kvp> <object> <extended|paternal|maternal|descendants> <out.kvp>: add "
                               "a tree link button beside a person's name",
                               runKftLink);
static ProbeCommand regRecordImage("record-image",
                                   "<info|siblings|children> <db.sdb> <name> <out.png>: draw a record, "
                                   "siblings or children picture",
                                   runRecordImage);

}  // namespace
