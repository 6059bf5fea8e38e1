// kvprobe gedcom-import <file.ged> <out.sdb> [--existing <old.sdb>]: runs the GEDCOM import
// headless into a scratch program-data folder (holding a copy of <old.sdb> when given, and
// answering the replace question Yes), copies the database it wrote to <out.sdb> and
// prints how many persons and families were read and skipped.
// kvprobe ancestors <db.sdb> <name>: prints the ancestor list of a person in Ahnentafel
// order, one "number name" line per entry from 1 to 63.
#include "Probe.h"

#include "family/AncestorList.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/GedcomImport.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "ProbePrompter.h"
#include "shell/AppInstance.h"

#include <QFile>
#include <QDir>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::family;
using namespace kv::shell;

namespace {

// Prints every prompt and answers the import's replace question Yes.
class YesPrompter : public ProbePrompter
{
public:
    using ProbePrompter::ProbePrompter;
    bool askYesNo(const QString& question) override
    {
        ProbePrompter::askYesNo(question);
        return true;
    }
};

int gedcomImport(const QStringList& args, QTextStream& out)
{
    QString existing;
    QStringList plain;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--existing") && i + 1 < args.size())
            existing = args[++i];
        else
            plain << args[i];
    }
    if (plain.size() != 2) {
        out << "usage: kvprobe gedcom-import <file.ged> <out.sdb> [--existing <old.sdb>]\n";
        return 2;
    }
    QTemporaryDir work;
    if (!work.isValid()) {
        out << "kvprobe gedcom-import: cannot make a temporary folder\n";
        return 1;
    }
    ProductPaths paths = ProductPaths::compute(work.path(), work.path());
    paths.programDataDir = work.path() + QStringLiteral("/ProgramData/");
    QDir().mkpath(paths.programDataDir);
    const QString db = DBFilePath(paths.programDataDir);
    if (!existing.isEmpty() && !QFile::copy(existing, db)) {
        out << "kvprobe gedcom-import: cannot read " << existing << "\n";
        return 1;
    }

    YesPrompter prompter(&out);
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    AppInstance instance(prompter, desktop, credentials, paths, windows);
    GedcomImportResult counts;
    const bool imported = RunGedcomImport(instance.context().family, instance.context().paths,
                                          instance.context().prompter, plain[0], {}, &counts);
    out << "persons read: " << counts.persons << ", skipped: " << counts.personsSkipped << "\n";
    out << "families read: " << counts.families << ", skipped: " << counts.familiesSkipped << "\n";
    if (counts.siblingListsShortened > 0)
        out << "sibling lists shortened: " << counts.siblingListsShortened << "\n";
    if (!imported)
        return 1;
    QFile::remove(plain[1]);
    if (!QFile::copy(db, plain[1])) {
        out << "kvprobe gedcom-import: cannot write " << plain[1] << "\n";
        return 1;
    }
    if (QFile::exists(db + QStringLiteral(".bak")))
        out << "the existing database was kept as DBFile.sdb.bak (in the scratch folder)\n";
    return 0;
}

int ancestors(const QStringList& args, QTextStream& out)
{
    if (args.size() != 2) {
        out << "usage: kvprobe ancestors <db.sdb> <name>\n";
        return 2;
    }
    bool ok = false;
    const DBLines db = ReadDBLines(args[0], &ok);
    if (!ok) {
        out << "kvprobe ancestors: cannot read " << args[0] << "\n";
        return 1;
    }
    const QStringList list = BuildAncestorList(db, args[1]);
    for (int i = 1; i < kAncestorListSize - 1; ++i)
        out << i << " " << list[i] << "\n";
    return 0;
}

static ProbeCommand regImport("gedcom-import",
                              "<file.ged> <out.sdb> [--existing <old.sdb>]: import a GEDCOM file "
                              "into a new family database",
                              gedcomImport);
static ProbeCommand regAncestors("ancestors",
                                 "<db.sdb> <name>: print a person's ancestors in Ahnentafel order",
                                 ancestors);

}  // namespace
