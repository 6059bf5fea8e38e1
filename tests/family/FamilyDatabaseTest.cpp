/*
 * Exercises the family database, a text file with an [index] section of names and a [content]
 * section of records between [ID] and [ID:END] tags. Most tests write known bytes to the file,
 * call one operation and compare the bytes or lines on disk afterwards, since what matters is that
 * nothing else in the file changes. Messages and questions are queued on the prompter before the
 * call that raises them. The record look-up is also checked against a plain scan under random
 * edits, and names, formatted text and backups have tests of their own.
 */
#include "family/AncestorList.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/PersonNames.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>

#include <random>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::family;

namespace {

// A file that cannot be opened reads as empty, so a comparison with real contents fails instead of
// stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed ASSERT leaves this helper only; the calling test goes on. Opening for writing also
    // empties an existing file, so each call replaces the whole contents.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A hand-kept database: one imported-style record (trailing blank in its name), one entered
// by hand, an empty line between records.
const QByteArray kHandDB =
    "[index]\n"
    "Smith, John \n"
    "Brown, Mary\n"
    "[index:end]\n"
    "[content]\n"
    "[ID]Smith, John \n"
    "Sex: Male\n"
    "Spouse: Brown, Mary\n"
    "  Children:\n"
    "    Smith, Ann\n"
    "    Smith, Bob \n"
    "    Smith, Cy\n"
    "Marriage Date: 1900\n"
    "Father: Smith, Old\n"
    "[ID:END]Smith, John \n"
    "\n"
    "[ID]Brown, Mary\n"
    "Brown, Mary\n"
    "Sex: Female\n"
    "[ID:END]Brown, Mary\n"
    "[content:end]\n";

struct FamilyDB : ::testing::Test
{
    TestApp t;
    QString dbPath;

    void SetUp() override
    {
        // The folder has to exist before writeBytes can create the database in it.
        QDir().mkpath(t.app().paths.programDataDir);
        dbPath = DBFilePath(t.app().paths.programDataDir);
    }
    // Read from disk on each call, so a test sees what was really written and not a list held in
    // memory.
    QStringList db() { return ReadDBLines(dbPath).toStringList(); }
};

TEST_F(FamilyDB, EmptyDatabaseIsItsFourMarkersAndAnExistingFileIsNeverTouched)
{
    ASSERT_TRUE(CreateDB(t.app().family, t.app().paths.programDataDir));
    EXPECT_EQ(fileBytes(dbPath), "[index]\n[index:end]\n[content]\n[content:end]\n");

    writeBytes(dbPath, kHandDB);
    ASSERT_TRUE(CreateDB(t.app().family, t.app().paths.programDataDir));
    EXPECT_EQ(fileBytes(dbPath), kHandDB);
    // The index list keeps the file's order and the trailing blank of "Smith, John ", which is
    // part of the name there.
    FillDBIndex(t.app().family, t.app().paths.programDataDir);
    EXPECT_EQ(t.app().family.IndexList, QStringList({"Smith, John ", "Brown, Mary"}));
}

TEST_F(FamilyDB, ReadsEveryLineEndAndWritesLineFeedsKeepingTrailingBlanks)
{
    writeBytes(dbPath, QByteArray(kHandDB).replace("\n", "\r\n"));
    EXPECT_EQ(db().join('\n').toUtf8() + "\n", kHandDB);
    writeBytes(dbPath, QByteArray(kHandDB).replace("\n", "\r"));
    EXPECT_EQ(db().join('\n').toUtf8() + "\n", kHandDB);
    // An older file in the Windows encoding still reads.
    writeBytes(dbPath, "[index]\nM\xfcller, J\xfcrgen\n");
    // A lone 0xFC byte is not valid UTF-8, so the reader has to fall back to the Windows encoding
    // to get the ü.
    EXPECT_EQ(db().value(1), QString::fromUtf8("Müller, Jürgen"));

    // The text ends in a line feed, so split gives a 22nd, empty piece. Taking 21 drops it;
    // otherwise the file would gain an empty line at its end.
    ASSERT_TRUE(WriteDBLines(dbPath, QString::fromLatin1(kHandDB).split('\n').mid(0, 21)));
    EXPECT_EQ(fileBytes(dbPath), kHandDB);
    // A list without its markers in order is never written.
    EXPECT_FALSE(WriteDBLines(dbPath, QStringList{"[index]", "[content]", "[index:end]", "[content:end]"}));
    EXPECT_EQ(fileBytes(dbPath), kHandDB);
}

TEST_F(FamilyDB, RecordLookups)
{
    const QStringList lines = QString::fromLatin1(kHandDB).split('\n');
    // Tags are trimmed before the comparison; names are compared case-sensitively.
    EXPECT_EQ(FindDBRecord(lines, "Smith, John").start, 5);
    EXPECT_EQ(FindDBRecord(lines, "Smith, John").end, 14);
    EXPECT_FALSE(FindDBRecord(lines, "smith, john").found());
    EXPECT_FALSE(FindDBRecord(lines, "Nobody").found());
    // Two records of one name: the first end tag ends the search.
    QStringList twice = lines;
    twice.insert(16, "[ID]Brown, Mary");
    EXPECT_EQ(FindDBRecord(twice, "Brown, Mary").start, 17);
    // A start without an end, or tags outside the content section, find nothing.
    QStringList noEnd = lines;
    noEnd.removeAt(19);
    EXPECT_FALSE(FindDBRecord(noEnd, "Brown, Mary").found());
    EXPECT_FALSE(FindDBRecord(QStringList{"[index]", "[ID]X", "[ID:END]X", "[index:end]", "[content]",
                               "[content:end]"},
                              "X")
                     .found());

    // Names in the index are compared without regard to case but with their blanks, unlike the
    // record tags, which are trimmed and case-sensitive.
    EXPECT_TRUE(DBNameExists(lines, "SMITH, JOHN "));
    EXPECT_FALSE(DBNameExists(lines, "Smith, John"));  // the index line has a trailing blank
    EXPECT_FALSE(DBNameExists(lines, "Sex: Male"));    // content lines are not names
    // The result is a line number in the file, so the first name is 1 and not 0; -1 means that no
    // index line matches, even if a content line would.
    EXPECT_EQ(FindIndexLineByPrefix(lines, "smi"), 1);
    EXPECT_EQ(FindIndexLineByPrefix(lines, "bro"), 2);
    EXPECT_EQ(FindIndexLineByPrefix(lines, "Sex"), -1);

    QStringList spouses, children, family;
    const DBRecordRange r = FindDBRecord(lines, "Smith, John");
    // Each child keeps the indentation and trailing blank of its line behind the "[1]", while the
    // family list holds trimmed names with the spouse first. The "Marriage Date" line ends the
    // children and is not taken for one.
    GetAllSpousesAndChildren(lines, r.start, r.end, spouses, children, family);
    EXPECT_EQ(spouses, QStringList({"Brown, Mary"}));
    EXPECT_EQ(children, QStringList({"[1]    Smith, Ann", "[1]    Smith, Bob ", "[1]    Smith, Cy"}));
    EXPECT_EQ(family, QStringList({"Brown, Mary", "Smith, Ann", "Smith, Bob", "Smith, Cy"}));
}

// The record locator as a scan of the lines, the rule it has always followed: lines after
// the first "[content]" are trimmed and compared; "[content:end]" stops the search, the
// first end tag of the name ends it at the last start tag before it.
DBRecordRange scannedRecord(const QStringList& lines, const QString& name)
{
    // This marker has to match the line exactly, while the lines after it are trimmed before they
    // are compared.
    const int content = int(lines.indexOf("[content]"));
    if (content < 0)
        return {};
    int start = -1;
    for (int i = content + 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line == "[content:end]")
            return {};
        if (line == "[ID]" + name)
            start = i;
        else if (line == "[ID:END]" + name)
            return start >= 0 ? DBRecordRange{start, i} : DBRecordRange{};
    }
    return {};
}

// The locator's index is made once and must follow every edit of the lines: random edits
// from a small set of tag, marker and body lines (repeated names, trailing blanks, case
// variants, markers out of place), each followed by every look-up, checked against the scan.
TEST(FamilyDBIndex, LookupsFollowEveryEditAndCopy)
{
    // The name with a trailing blank can match no trimmed tag, so it must stay unfound even when
    // lines that look like its tags are present.
    const QStringList names = {"Smith, John", "Smith, John ", "smith, john", "Brown, Mary", "X"};
    QStringList pieces = {"[content]", "[content:end]", "[index:end]", "Sex: Male", "", " [ID]X",
                          "[ID]X\t", "[ID:END]", "[ID]"};
    for (const QString& n : names)
        pieces << "[ID]" + n << "[ID:END]" + n << "  [ID:END]" + n + " ";
    QStringList model = {"[index]", "[index:end]", "[content]", "[content:end]"};
    DBLines db(model);
    // The fixed seed makes each run repeat the same edits, so a failing step number can be
    // reproduced.
    std::mt19937 random(7);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int step = 0; step < 400; ++step) {
        // The position may equal the size, which appends. The count is then cut to the lines that
        // are left, here 0, so the edit does not reach past the end.
        const int first = pick(int(model.size()) + 1);
        const int count = std::min(pick(3), int(model.size()) - first);
        QStringList inserted;
        for (int k = pick(4); k > 0; --k)
            inserted << pieces[pick(int(pieces.size()))];
        db.replace(first, count, inserted);
        model.remove(first, count);
        for (qsizetype i = 0; i < inserted.size(); ++i)
            model.insert(first + i, inserted[i]);
        // Taken after the edit and before this step's look-ups, so the copy has to answer for the
        // edited lines too.
        const DBLines copy = db;  // a copy has an index of its own
        for (const QString& n : names) {
            const DBRecordRange want = scannedRecord(model, n);
            // The cast gives both pointers one type, without which the braced list would not
            // compile.
            for (const DBLines* lines : {static_cast<const DBLines*>(&db), &copy}) {
                const DBRecordRange got = FindDBRecord(*lines, n);
                ASSERT_EQ(got.found(), want.found()) << step << " " << n.toStdString();
                // The positions mean something only for a record that was found.
                if (want.found()) {
                    ASSERT_EQ(got.start, want.start) << step;
                    ASSERT_EQ(got.end, want.end) << step;
                }
            }
        }
    }
}

TEST(FamilyNames, FlipAndUnflip)
{
    struct Case { const char* stored; const char* shown; };
    // A bracketed suffix stays at the end while the names before it change places. With nothing
    // between the comma and the bracket, the empty given name still leaves its separating blank in
    // front.
    const Case flips[] = {
        {"Smith, John Henry", "John Henry Smith"},
        {"Smith, John ", "John Smith"},
        {"Smith, Anna [half-m]", "Anna Smith [half-m]"},
        {"Reed, Cid [half-f]", "Cid Reed [half-f]"},
        {"Brown,[half-f]", " Brown [half-f]"},
        {"Plato", "Plato"},
        {"Plato[half-f]", "Plato [half-f]"},
    };
    for (const Case& c : flips)
        EXPECT_EQ(DoNameFlip(c.stored), c.shown) << c.stored;
    // The last word is taken as the surname and the rest as given names; a single word has nothing
    // to swap.
    EXPECT_EQ(DoNameUnFlip("John Henry Smith"), "Smith, John Henry");
    EXPECT_EQ(DoNameUnFlip("Plato"), "Plato");
}

TEST_F(FamilyDB, SaveInsertsIndexLineAndRecordAndRefusesCaseVariantsAndMarkers)
{
    writeBytes(dbPath, kHandDB);
    AppContext& app = t.app();
    // Three refusals in turn: a name differing only in case, a name of blanks, and a body line
    // that would read as a section marker and cut the content short. The file must be the same
    // after all three.
    t.prompter.expectMessage(kDBDuplicateNameMessage);
    EXPECT_FALSE(SaveNewDBRecord(app.family, app.paths, app.prompter, "BROWN, MARY", {"x"}));
    t.prompter.expectMessage(kDBEmptyNameMessage);
    EXPECT_FALSE(SaveNewDBRecord(app.family, app.paths, app.prompter, "  ", {"x"}));
    t.prompter.expectAlert(
        "The record cannot hold the line \"[content:end]\": the database uses it as a marker.");
    EXPECT_FALSE(SaveNewDBRecord(app.family, app.paths, app.prompter, "Gray, Al", {"Sex: Male", "[content:end]"}));
    EXPECT_EQ(fileBytes(dbPath), kHandDB);

    // A trailing blank makes another name.
    ASSERT_TRUE(SaveNewDBRecord(app.family, app.paths, app.prompter, "Brown, Mary ",
                                {"Brown, Mary ", "Sex: Female"}));
    // The new name goes directly under [index] and its record directly under [content], ahead of
    // the existing ones. The extra index line moves [content] from 4 to 5.
    const QStringList lines = db();
    EXPECT_EQ(lines.mid(0, 3), QStringList({"[index]", "Brown, Mary ", "Smith, John "}));
    EXPECT_EQ(lines.mid(5, 5), QStringList({"[content]", "[ID]Brown, Mary ", "Brown, Mary ",
                                            "Sex: Female", "[ID:END]Brown, Mary "}));
    EXPECT_EQ(app.family.IndexList.first(), "Brown, Mary ");
}

TEST_F(FamilyDB, UpdateMovesTheRecordBeforeTheEndMarkerAndKeepsLinesAfterIt)
{
    // A line after the end marker (an older writer's stray line) must survive an update.
    writeBytes(dbPath, kHandDB + "stray\n");
    ASSERT_TRUE(UpdateDBRecord(t.app().family, t.app().paths, t.app().prompter, "Smith, John",
                               {"Sex: Male", "Born: 1870"}));
    // The old body is replaced, not merged, so the spouse line is gone. The index line keeps its
    // place and its trailing blank, although the record was addressed without one.
    const QStringList lines = db();
    EXPECT_EQ(lines.mid(lines.size() - 7),
              QStringList({"[ID:END]Brown, Mary", "[ID]Smith, John", "Sex: Male", "Born: 1870",
                           "[ID:END]Smith, John", "[content:end]", "stray"}));
    EXPECT_EQ(lines.last(), "stray");
    EXPECT_EQ(lines.mid(0, 3), QStringList({"[index]", "Smith, John ", "Brown, Mary"}));
    EXPECT_FALSE(lines.contains("Spouse: Brown, Mary"));

    // A name without a record appends one and keeps everything else.
    ASSERT_TRUE(UpdateDBRecord(t.app().family, t.app().paths, t.app().prompter, "New, Person", {"Sex:"}));
    // Three more lines are the start tag, the one body line and the end tag; no index line is
    // added.
    EXPECT_EQ(db().size(), lines.size() + 3);
}

TEST_F(FamilyDB, DamagedFilesLoseNothingOnUpdateAndDelete)
{
    const QByteArray noContentEnd = QByteArray(kHandDB).replace("[content:end]\n", "");
    const QByteArray noIndexEnd = QByteArray(kHandDB).replace("[index:end]\n", "");
    const QByteArray swapped = "[content]\n[content:end]\n[index]\n[index:end]\n";
    const QString damaged =
        "The family database is damaged: its [index] and [content] sections are missing or "
        "out of order. It was left unchanged.";
    // One marker is missing in each of the first two files, and the third has its sections the
    // wrong way round. Both operations must refuse them and leave each byte in place.
    for (const QByteArray& bytes : {noContentEnd, noIndexEnd, swapped}) {
        writeBytes(dbPath, bytes);
        t.prompter.expectAlert(damaged);
        EXPECT_FALSE(UpdateDBRecord(t.app().family, t.app().paths, t.app().prompter, "Smith, John", {"Sex: Male"}));
        // Deleting asks its question before the damage is reported, so both have to be expected,
        // in this order.
        t.prompter.expectYesNo(kDBDeleteQuestion, true);
        t.prompter.expectAlert(damaged);
        EXPECT_FALSE(DeleteDBRecord(t.app().family, t.app().paths, t.app().prompter, "Brown, Mary"));
        EXPECT_EQ(fileBytes(dbPath), bytes);
    }
    // A record whose end tag is missing is not found, so nothing beyond it is removed.
    const QByteArray noEndTag = QByteArray(kHandDB).replace("[ID:END]Brown, Mary\n", "");
    writeBytes(dbPath, noEndTag);
    t.prompter.expectYesNo(kDBDeleteQuestion, true);
    ASSERT_TRUE(DeleteDBRecord(t.app().family, t.app().paths, t.app().prompter, "Brown, Mary"));
    // The delete still succeeds by removing the index line. Matching the name together with the
    // following [index:end] limits the replacement to the index, so the record's own name line
    // stays in the expected bytes.
    EXPECT_EQ(fileBytes(dbPath), QByteArray(noEndTag).replace("Brown, Mary\n[index:end]", "[index:end]"));
}

TEST_F(FamilyDB, DeleteAsksThenRemovesTheIndexLineAndTheRecord)
{
    writeBytes(dbPath, kHandDB);
    // Answering no returns false and leaves the file alone.
    t.prompter.expectYesNo(kDBDeleteQuestion, false);
    EXPECT_FALSE(DeleteDBRecord(t.app().family, t.app().paths, t.app().prompter, "Brown, Mary"));
    EXPECT_EQ(fileBytes(dbPath), kHandDB);

    t.prompter.expectYesNo(kDBDeleteQuestion, true);
    // The trailing blank is needed to match the index line, and it does not keep the record from
    // being found. The empty line that followed the record belongs to no record and stays.
    ASSERT_TRUE(DeleteDBRecord(t.app().family, t.app().paths, t.app().prompter, "Smith, John "));
    EXPECT_EQ(fileBytes(dbPath),
              "[index]\nBrown, Mary\n[index:end]\n[content]\n\n[ID]Brown, Mary\nBrown, Mary\n"
              "Sex: Female\n[ID:END]Brown, Mary\n[content:end]\n");
    EXPECT_EQ(t.app().family.IndexList, QStringList({"Brown, Mary"}));
}

TEST(FamilyFormattedCopy, PopupMarkupOfARecord)
{
    // The name stands twice in the memo but once below the flipped heading, so one copy is
    // dropped. An empty line sets off Sex, Born, Spouse, Father and NOTES, while Place and the
    // children stay attached to the line before them.
    const QStringList memo = {"Smith, John",  "Smith, John", "Sex: Male",     "Born: 1850",
                              "Place: Cork",  "Spouse: Brown, Mary", "  Children:", "    Smith, Ann",
                              "Father: Smith, Old", "NOTES", "Came over in 1870"};
    EXPECT_EQ(FormattedRecordText("Smith, John", memo),
              "@24\nJohn Smith\n@18\n"
              "Smith, John\n"
              "\nSex: Male\n"
              "\nBorn: 1850\n"
              "Place: Cork\n"
              "\nSpouse: Brown, Mary\n"
              "  Children:\n"
              "    Smith, Ann\n"
              "\nFather: Smith, Old\n"
              "\nNOTES\n\n"
              "Came over in 1870\n");
    // The search matches the start of a name in either case and keeps the order of the index.
    EXPECT_EQ(SearchDBIndex({"numNames = 3", "Smith, John ", "smart, Al", "Brown, Mary"}, "SM"),
              QStringList({"Smith, John ", "smart, Al"}));
    // An empty search gives no names rather than all of them.
    EXPECT_TRUE(SearchDBIndex({"Smith, John "}, "").isEmpty());
}

TEST_F(FamilyDB, BackupReplacesAnExistingFile)
{
    writeBytes(dbPath, kHandDB);
    const QString target = t.root() + "/backup.sdb";
    // QFile::copy fails when its target exists, so a backup over an older file needs more than a
    // plain copy.
    writeBytes(target, "old backup");
    ASSERT_TRUE(BackupDatabase(t.app().paths, t.app().prompter, target));
    EXPECT_EQ(fileBytes(target), kHandDB);

    // The missing folder is not created for the user; the backup reports the path and returns
    // false.
    t.prompter.expectAlert("The family database could not be copied to \"" + t.root()
                           + "/missing/backup.sdb\".");
    EXPECT_FALSE(BackupDatabase(t.app().paths, t.app().prompter, t.root() + "/missing/backup.sdb"));
}

}  // namespace
