#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/GedcomImport.h"
#include "support/TestApp.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <new>

#include <gtest/gtest.h>

using namespace kv::family;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each fixture shows a few things; its expected.sdb is the database it must give.
struct GoldenCase
{
    const char* input;
    const char* expected;
    int persons, personsSkipped, families, familiesSkipped;
};
const GoldenCase kGoldenCases[] = {
    // Header, two generations, a repeated name, a note record with CONC and CONT, an inline
    // note, a web link and a source page address.
    {"well-formed/input.ged", "well-formed/expected.sdb", 5, 0, 1, 0},
    // Families before individuals, WIFE before HUSB, PLAC before DATE, TYPE before DATE,
    // SEX before NAME, ids that are not "@I..", a note "@X1@" shared by two persons, an
    // INDI without NAME whose facts go nowhere, a source record's lines, a family naming
    // a missing partner.
    {"out-of-order/input.ged", "out-of-order/expected.sdb", 3, 1, 1, 1},
    // CR-only line ends, extra blanks between level and tag, ids of 15 characters, the
    // family in the file's last lines and no trailer.
    {"layout/input.ged", "layout/expected.sdb", 3, 0, 1, 0},
    // ANSEL marks before their letters; UTF-16 with a byte-order mark.
    {"encodings/ansel.ged", "encodings/ansel.sdb", 2, 0, 0, 0},
    {"encodings/utf16.ged", "encodings/utf16.sdb", 1, 0, 0, 0},
    // A man with two wives and a woman with two husbands, each with children: both
    // partners keep their own marriage dates, half siblings by father and by mother.
    {"two-marriages/input.ged", "two-marriages/expected.sdb", 8, 0, 3, 0},
    {"four-generations/input.ged", "four-generations/expected.sdb", 14, 0, 7, 0},
};

TEST(GedcomImport, FixturesGiveTheirDatabases)
{
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.input);
        const GedcomImportResult r = GedcomToDatabase(fileBytes(testData(QString("family/") + c.input)));
        EXPECT_EQ(r.dbLines.utf8(), fileBytes(testData(QString("family/") + c.expected)));
        EXPECT_EQ(r.persons, c.persons);
        EXPECT_EQ(r.personsSkipped, c.personsSkipped);
        EXPECT_EQ(r.families, c.families);
        EXPECT_EQ(r.familiesSkipped, c.familiesSkipped);
    }
}

TEST(GedcomImport, StoredNames)
{
    const QByteArray ged = "0 HEAD\n"
                           "0 @I1@ INDI\n1 NAME John /Smith/\n"
                           "0 @I2@ INDI\n1 NAME /Smith/ John\n"
                           "0 @I3@ INDI\n1 NAME John\n"
                           "0 @I4@ INDI\n1 NAME John /Smyth\n"
                           "0 @I5@ INDI\n1 NAME\n"
                           "0 @I6@ INDI\n1 NAME   \n"
                           "0 @I7@ INDI\n1 NAME john /SMITH/\n"
                           "0 @I8@ INDI\n1 NAME John /Smith/\n1 NAME Jack /Smith/\n";
    const GedcomImportResult r = GedcomToDatabase(ged);
    EXPECT_EQ(r.dbLines.mid(2, 8),
              QStringList({"Smith, John ", "Smith,  John", "John", "John Smyth",
                           "Unknown, NoName-1 ", "Unknown, NoName-2 ", "SMITH, john [2]",
                           "Smith, John [3]"}));
}

TEST(GedcomImport, AFileWithoutPersonsGivesNothing)
{
    const GedcomImportResult r =
        GedcomToDatabase("0 HEAD\n1 CHAR UTF-8\n0 @F1@ FAM\n1 HUSB @I1@\n0 @I2@ INDI\n0 TRLR\n");
    EXPECT_EQ(r.persons, 0);
    EXPECT_EQ(r.personsSkipped, 1);
    EXPECT_TRUE(r.dbLines.isEmpty());
}

struct GedcomRun : ::testing::Test
{
    TestApp t;
    QString dbPath;
    const QByteArray handDB = "[index]\nGray, Al\n[index:end]\n[content]\n[ID]Gray, Al\nSex: Male\n"
                              "[ID:END]Gray, Al\n[content:end]\n";
    const QString done =
        "GEDCOM data decoding complete - 5.  To locate a name in the database, enter the "
        "first few letter of last name in the Search Prompt and press GO.";

    void SetUp() override
    {
        QDir().mkpath(t.app().paths.programDataDir);
        dbPath = DBFilePath(t.app().paths.programDataDir);
    }
    QString ged(const char* name) { return testData(QString("family/") + name); }
};

TEST_F(GedcomRun, IntoANewDatabaseWithoutAsking)
{
    t.prompter.expectAlert(done, "Information");
    ASSERT_TRUE(RunGedcomImport(t.app().family, t.app().paths, t.app().prompter, ged("well-formed/input.ged")));
    EXPECT_EQ(fileBytes(dbPath), fileBytes(ged("well-formed/expected.sdb")));
    EXPECT_FALSE(QFile::exists(dbPath + ".bak"));
    EXPECT_EQ(t.app().family.IndexList.value(1), "Smith, John ");
}

TEST_F(GedcomRun, IntoADatabaseWithRecordsAsksAndKeepsTheOldFile)
{
    writeBytes(dbPath, handDB);
    t.prompter.expectYesNo(kGedcomReplaceQuestion, false);
    EXPECT_FALSE(RunGedcomImport(t.app().family, t.app().paths, t.app().prompter, ged("well-formed/input.ged")));
    EXPECT_EQ(fileBytes(dbPath), handDB);
    EXPECT_FALSE(QFile::exists(dbPath + ".bak"));

    t.prompter.expectYesNo(kGedcomReplaceQuestion, true);
    t.prompter.expectAlert(done);
    ASSERT_TRUE(RunGedcomImport(t.app().family, t.app().paths, t.app().prompter, ged("well-formed/input.ged")));
    EXPECT_EQ(fileBytes(dbPath + ".bak"), handDB);
    EXPECT_EQ(fileBytes(dbPath), fileBytes(ged("well-formed/expected.sdb")));
}

TEST_F(GedcomRun, SkippedRecordsAreReportedOnceAfterTheImport)
{
    t.prompter.expectMessage("Not imported: 1 person records without a name and 1 family "
                             "records naming a partner that is not in the file.");
    t.prompter.expectAlert(QString(done).replace("- 5.", "- 3."));
    ASSERT_TRUE(RunGedcomImport(t.app().family, t.app().paths, t.app().prompter, ged("out-of-order/input.ged")));
}

TEST_F(GedcomRun, AFailedOrCancelledImportLeavesTheFileAndReloadsTheLines)
{
    writeBytes(dbPath, handDB);
    const QString noPersons = t.root() + "/families-only.ged";
    writeBytes(noPersons, "0 HEAD\n0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n");
    t.app().family.DBList = QStringList({"half", "written"});

    t.prompter.expectYesNo(kGedcomReplaceQuestion, true);
    t.prompter.expectMessage(kGedcomNoPersonMessage);
    EXPECT_FALSE(RunGedcomImport(t.app().family, t.app().paths, t.app().prompter, noPersons));
    EXPECT_EQ(fileBytes(dbPath), handDB);
    EXPECT_FALSE(QFile::exists(dbPath + ".bak"));
    EXPECT_EQ(t.app().family.DBList.utf8(), handDB);
    EXPECT_EQ(t.app().family.IndexList, QStringList({"Gray, Al"}));

    t.app().family.DBList.clear();
    t.prompter.expectYesNo(kGedcomReplaceQuestion, true);
    EXPECT_FALSE(RunGedcomImport(t.app().family, t.app().paths, t.app().prompter, ged("well-formed/input.ged"),
                                 [](int) { return false; }));
    EXPECT_EQ(fileBytes(dbPath), handDB);
    EXPECT_EQ(t.app().family.DBList.utf8(), handDB);

    t.prompter.expectMessage("The GEDCOM file \"" + t.root() + "/missing.ged\" could not be read.");
    EXPECT_FALSE(RunGedcomImport(t.app().family, t.app().paths, t.app().prompter, t.root() + "/missing.ged"));
    EXPECT_EQ(fileBytes(dbPath), handDB);
}

// Two parents and `children` children; each child's record lists all the others.
QByteArray largeFamily(int children)
{
    QByteArray ged = "0 HEAD\n1 CHAR UTF-8\n0 @F@ INDI\n1 NAME Pa /Big/\n1 SEX M\n1 FAMS @F1@\n"
                     "0 @M@ INDI\n1 NAME Ma /Big/\n1 SEX F\n1 FAMS @F1@\n";
    for (int i = 1; i <= children; ++i)
        ged += "0 @C" + QByteArray::number(i) + "@ INDI\n1 NAME Kid" + QByteArray::number(i)
               + " /Big/\n1 FAMC @F1@\n";
    return ged + "0 @F1@ FAM\n1 HUSB @F@\n1 WIFE @M@\n0 TRLR\n";
}

TEST_F(GedcomRun, AnOversizedFamilyIsImportedWithItsSiblingListsShortened)
{
    const int children = 60;
    const int cap = 5;
    const QString path = t.root() + "/big.ged";
    writeBytes(path, largeFamily(children));
    t.prompter.expectMessage(QString("%1 persons have more than %2 brothers and sisters (a family "
                                     "too large to be real, or a damaged file): only the first "
                                     "%2 are listed under \"Siblings:\" in their records.")
                                 .arg(children)
                                 .arg(cap));
    t.prompter.expectAlert(QString(done).replace("- 5.", QString("- %1.").arg(children + 2)));
    ASSERT_TRUE(RunGedcomImport(t.app().family, t.app().paths, t.app().prompter, path, {}, nullptr,
                                GedcomLimits{.maxSiblings = cap}));

    const QStringList db = ReadDBLines(dbPath).toStringList();
    const DBRecordRange kid = FindDBRecord(db, "Big, Kid7");
    ASSERT_TRUE(kid.found());
    const QStringList record = db.mid(kid.start, kid.end - kid.start);
    const int siblings = int(record.indexOf("Siblings:"));
    ASSERT_GE(siblings, 0);
    EXPECT_EQ(record.mid(siblings + 1),
              QStringList({"  Big, Kid1", "  Big, Kid2", "  Big, Kid3", "  Big, Kid4", "  Big, Kid5"}));
    // Linear in the family: each parent lists every child, each child at most `cap` others.
    EXPECT_LT(db.size(), 2 * (20 + children) + children * (20 + cap));
    const int counted = db.value(db.indexOf("[content]") + 1).mid(8).toInt();
    EXPECT_EQ(counted, db.indexOf("[content:end]") - db.indexOf("[content]") - 2) << "srcSL";

    // Within the limit nothing is cut and nothing is said.
    const GedcomImportResult full = GedcomToDatabase(largeFamily(6), {}, GedcomLimits{.maxSiblings = cap});
    EXPECT_EQ(full.siblingListsShortened, 0);
}

TEST_F(GedcomRun, AnImportThatRunsOutOfMemoryStopsAndKeepsTheOldDatabase)
{
    writeBytes(dbPath, handDB);
    t.prompter.expectYesNo(kGedcomReplaceQuestion, true);
    t.prompter.expectMessage(kGedcomOutOfMemoryMessage);
    int calls = 0;
    const auto exhausted = [&](int) -> bool {
        if (++calls == 4)  // while the new file is being written
            throw std::bad_alloc();
        return true;
    };
    EXPECT_FALSE(RunGedcomImport(t.app().family, t.app().paths, t.app().prompter, ged("four-generations/input.ged"),
                                 exhausted));
    EXPECT_EQ(fileBytes(dbPath), handDB);
    EXPECT_FALSE(QFile::exists(dbPath + ".bak"));
    EXPECT_EQ(t.app().family.IndexList, QStringList({"Gray, Al"}));
}

}  // namespace
