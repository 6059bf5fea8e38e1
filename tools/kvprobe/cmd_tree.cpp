// kvprobe tree <pedigree|double|vertical|descendants> <db.sdb> <name> --page WxH [--gens G]
//     [--year Y] [--png <out.png>]: builds a person's tree on a blank page of that size and prints each
//     drawn slot (number, person, fractions of the page, label) or the refusal; --png writes
//     the tree picture. With --on <in.kvp> --out <out.kvp> it builds on that page file and
//     saves the result (--menu, --no-back-home, --no-popup and --photo-holder set the
//     window's check boxes).
// kvprobe tree template <db.sdb> <name> --on <template.kvp> --out <out.kvp> [--spouse N]:
//     fills a tree template page with the person's ancestors (a couples template with the
//     person, spouse number N, both ancestries and their children) and saves it.
// kvprobe person-text <db.sdb> <name> [--kind K]: prints a person's popup text as a tree of
//     kind K (0 when not given) makes it.
#include "Probe.h"
#include "ProbeProgram.h"
#include "ProbePrompter.h"

#include "base/AppContext.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/templates/TreeTemplates.h"
#include "family/trees/TreeBuilder.h"
#include "family/trees/TreePersons.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/OpenAndSave.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::family;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::shell;

namespace {

using TreeProgram = ProbeProgram<>;

// The program data folder with the factory files the trees read (buttons, menu).
void copyFactoryProgramData(AppContext& app)
{
    // Copies only the files directly in the factory folder, not its subfolders. QFile::copy does
    // not overwrite, so a file already in the data folder stays as it is. The folder must be made
    // first because copy does not create it.
    QDir().mkpath(app.paths.programDataDir);
    const QDir factory(app.paths.resourcesDir + QStringLiteral("ProgramData"));
    for (const QString& name : factory.entryList(QDir::Files))
        QFile::copy(factory.filePath(name), app.paths.programDataDir + name);
}

// Parses the options, prepares the scratch program, builds the tree or fills the template, prints
// the slots and then writes the picture and the page file. It returns 2 for a wrong call and 1
// when a file cannot be used or no tree was built.
int runTree(const QStringList& args, QTextStream& out)
{
    QStringList plain;
    QString pageSize, gens = QStringLiteral("4"), png, on, target, spouse = QStringLiteral("1");
    int year = 0;
    TreeOptions options;
    for (int k = 0; k < args.size(); ++k) {
        const QString& a = args[k];
        // An option that needs a value but stands last falls through to the plain arguments.
        // "pedigree db.sdb name --gens" thus has four of them, which the count check turns into
        // the usage message.
        const bool more = k + 1 < args.size();
        if (a == "--page" && more)
            pageSize = args[++k];
        else if (a == "--gens" && more)
            gens = args[++k];
        else if (a == "--year" && more)
            year = args[++k].toInt();
        else if (a == "--png" && more)
            png = args[++k];
        else if (a == "--on" && more)
            on = args[++k];
        else if (a == "--out" && more)
            target = args[++k];
        else if (a == "--menu")
            options.addMenu = true;
        else if (a == "--no-back-home")
            options.addBackHome = false;
        else if (a == "--no-popup")
            options.addPopupTexts = false;
        else if (a == "--photo-holder")
            options.addPhotoHolder = true;
        else if (a == "--spouse" && more)
            spouse = args[++k];
        else
            plain << a;
    }
    // The pattern is anchored at both ends, so "800x600" gives 800 and 600 while "800x" does not
    // match. Without --page the text is empty and size has no match.
    const QRegularExpressionMatch size = QRegularExpression("^(\\d+)x(\\d+)$").match(pageSize);
    // --on and --out count only as a pair, so one alone is treated as if neither were given.
    const bool onFile = !on.isEmpty() && !target.isEmpty();
    const bool fill = !plain.isEmpty() && plain[0] == "template";
    const QStringList kinds = {"pedigree", "double", "vertical", "descendants", "template"};
    // A tree needs a page size or a page file pair, and a template needs the pair because there
    // must be a page to fill.
    if (plain.size() != 3 || !kinds.contains(plain[0]) || (!size.hasMatch() && !onFile) || (fill && !onFile)) {
        out << "usage: kvprobe tree <pedigree|double|vertical|descendants> <db.sdb> <name> --page WxH "
               "[--gens G] [--year Y] [--png <out.png>] [--on <in.kvp> --out <out.kvp>] [--menu] "
               "[--no-back-home] [--no-popup] [--photo-holder]\n"
               "       kvprobe tree template <db.sdb> <name> --on <template.kvp> --out <out.kvp> "
               "[--spouse N]\n";
        return 2;
    }
    TreeProgram program(out);
    AppContext& app = program.app();
    copyFactoryProgramData(app);
    bool ok = false;
    // The records stay in the context, where the builders and the label printing below both work
    // from them.
    app.family.DBList = ReadDBLines(plain[1], &ok);
    if (!ok) {
        out << "kvprobe tree: cannot read " << plain[1] << "\n";
        return 1;
    }
    if (onFile) {
        OpenPageFile(app, on);
        if (!app.lifecycle.pageFileLoaded) {
            out << "kvprobe tree: " << on << " could not be opened\n";
            return 1;
        }
    }
    // Comes after the page file is opened, so that a size given with --page wins over the one the
    // page brought along.
    if (size.hasMatch()) {
        app.page.pageWidth = size.captured(1).toInt();
        app.page.pageHeight = size.captured(2).toInt();
    }
    // The option is a function, not a number, and captures the year by value, so it stays usable
    // in copies of the options. A year of 0, which toInt also gives for text that is no number,
    // keeps the default function.
    if (year > 0)
        options.currentYear = [year] { return year; };

    TreeBuildResult r;
    // The fill options take a copy of the tree options, so these must be complete by now. Of the
    // builders, only the descendants tree is not given the number of generations.
    if (fill) {
        TemplateFillOptions fillOptions;
        fillOptions.tree = options;
        fillOptions.spouseNumber = spouse;
        r = FillTreeTemplate(app, plain[2], fillOptions);
    } else {
        r = plain[0] == "pedigree" ? BuildSideToSideTree(app, plain[2], gens, options)
            : plain[0] == "double" ? BuildDoubleSidedTree(app, plain[2], gens, options)
            : plain[0] == "vertical" ? BuildVerticalTree(app, plain[2], gens, options)
                                     : BuildDescendantsTree(app, plain[2], options);
    }
    if (r.outcome != TreeOutcome::Built) {
        out << "no tree was built\n";
        return 1;
    }
    // Boxes and persons share the slot number as index. Slots start at 1, so entry 0 is skipped.
    const auto& rects = app.family.treeBoxRects;
    // Taken from the same function the builders were given, so that --year applies to the printed
    // labels as well as to the tree.
    const int labelYear = options.currentYear();
    for (int t = 1; t < r.persons.size(); ++t) {
        // A label can have several lines, so its line breaks become " / " to keep each slot on one
        // line of output.
        QString label = PersonLabel(app.family.DBList, r.persons[t], labelYear);
        out << t << " " << r.persons[t] << " | " << rects.X1[size_t(t)] << " " << rects.Y1[size_t(t)]
            << " " << rects.X2[size_t(t)] << " " << rects.Y2[size_t(t)] << " | "
            << label.replace('\n', QStringLiteral(" / ")) << "\n";
    }
    out << "tree kind " << int(app.family.treeKind) << ", page name " << app.page.pageNameLower << ", objects "
        << app.page.graphicCount << "\n";
    if (!png.isEmpty()) {
        const WorkingFolder folder = app.doc.folder;
        // The tree picture is looked up in the page's working folder, and an empty name stands for
        // no path. The old output file is removed first because QFile::copy refuses to overwrite.
        const QString picture = folder.filePath(QString::fromLatin1(kTreePictureName)).value_or(QString());
        QFile::remove(png);
        if (picture.isEmpty() || !QFile::copy(picture, png)) {
            out << "kvprobe tree: cannot write " << png << "\n";
            return 1;
        }
    }
    // The page is saved last, so a failed save returns 1 even though the slots are already
    // printed. Without the pair no page file is written.
    if (onFile)
        return SavePageFile(app.doc, app.paths, app.prompter, target) ? 0 : 1;
    return 0;
}

int runPersonText(const QStringList& args, QTextStream& out)
{
    QStringList plain;
    TreeKind kind = TreeKind::SideToSide;
    // The kind is given as the enum's number, the same number that the tree command prints after
    // "tree kind". As there, an option without its value ends up among the plain arguments and
    // fails the count check.
    for (int k = 0; k < args.size(); ++k) {
        if (args[k] == "--kind" && k + 1 < args.size())
            kind = TreeKind(args[++k].toInt());
        else
            plain << args[k];
    }
    if (plain.size() != 2) {
        out << "usage: kvprobe person-text <db.sdb> <name> [--kind K]\n";
        return 2;
    }
    bool ok = false;
    // Needs no scratch program, because the text is made from the database lines, the name and the
    // kind alone.
    const DBLines db = ReadDBLines(plain[0], &ok);
    if (!ok) {
        out << "kvprobe person-text: cannot read " << plain[0] << "\n";
        return 1;
    }
    for (const QString& line : PersonPopupText(db, plain[1], kind))
        out << line << "\n";
    return 0;
}

// Building and filling share this one command; runTree tells them apart by the first plain
// argument.
static ProbeCommand regTree("tree",
                            "<pedigree|double|vertical|descendants|template> <db.sdb> <name> --page WxH "
                            "[--gens G] [--year Y] "
                            "[--png <out.png>] [--on <in.kvp> --out <out.kvp>] [--menu] [--no-back-home] "
                            "[--no-popup] [--photo-holder] [--spouse N]: build a family tree (or fill a "
                            "template page) and print its slots",
                            runTree);
static ProbeCommand regPersonText("person-text",
                                  "<db.sdb> <name> [--kind K]: print a person's popup text from the record",
                                  runPersonText);

}  // namespace
