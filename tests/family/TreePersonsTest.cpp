/*
 * Checks how stored family records become box labels, popup texts, lists of relatives and page
 * names. The record tests build a small database in memory with recordsOf and pass the year in
 * where age matters, so no file or clock is involved. People are looked up by their stored "Last,
 * First" name and shown as "First Last". The functions for a spouse's children and for page names
 * work on plain strings and need no database.
 */
#include "family/FamilyDatabase.h"
#include "family/trees/TreePersons.h"

#include <gtest/gtest.h>

using namespace kv::family;

namespace {

// The first string of each record is the person's name and goes into both the opening and the
// closing mark; the rest are copied as the record's lines. A record therefore needs at least one
// string, or r[0] is out of range.
DBLines recordsOf(const QList<QStringList>& records)
{
    // The index section stays empty, so a lookup has to find its record by the marks in the
    // content section.
    QStringList db = {"[index]", "[index:end]", "[content]"};
    for (const QStringList& r : records) {
        db << "[ID]" + r[0];
        db << r.mid(1);
        db << "[ID:END]" + r[0];
    }
    db << "[content:end]";
    return db;
}

TEST(PersonLabel, LifeYears)
{
    struct Case { const char* born; const char* died; const char* want; };
    // Without a death year the ending depends on the age in 2022: births in 1950 and 1930 give 72
    // and 92 and end in "...", while 1890 gives 132 and ends in "?". A leading "ABT" is passed
    // over, and a full date yields its year.
    constexpr Case kCases[] = {
        {"Born: 1950", "Died: ", "Ann Lee\n1950-..."},
        {"Born: 1890", "Died: ", "Ann Lee\n1890- ?"},
        {"Born: ", "Died: ", "Ann Lee\n? - ?"},
        {"Born: 1890", "Died: 12 MAY 1960", "Ann Lee\n1890-1960"},
        {"Born: ABT 1890", "Died: ", "Ann Lee\n1890- ?"},
        {"Born: ABT 1930", "Died: ", "Ann Lee\n1930-..."},
        // A birth text that is no year is unknown, without a message.
        {"Born: 1890s", "Died: ", "Ann Lee\n? - ?"},
        {"Born: 1890?", "Died: 1960", "Ann Lee\n? -1960"},
    };
    for (const Case& c : kCases) {
        const DBLines db = recordsOf({{"Lee, Ann", "Sex: Female", c.born, "Place: Ohio", c.died}});
        EXPECT_EQ(PersonLabel(db, "Lee, Ann", 2022), c.want) << c.born << " / " << c.died;
    }
    // The age test reckons from the clock's year.
    const DBLines db = recordsOf({{"Lee, Ann", "Born: 1950", "Died: "}});
    // The same birth year now gives an age of 120, which turns the open ending into a question
    // mark.
    EXPECT_EQ(PersonLabel(db, "Lee, Ann", 2070), "Ann Lee\n1950- ?");
    // No record, "Unknown" and the empty name: the display form alone.
    EXPECT_EQ(PersonLabel(db, "Gray, Al", 2022), "Al Gray");
    EXPECT_EQ(PersonLabel(db, "Unknown", 2022), "Unknown");
    EXPECT_EQ(PersonLabel(db, "", 2022), "");
}

TEST(PersonPopupText, RecordBecomesMarkedText)
{
    const DBLines db = recordsOf({{"Smith, John", "Sex: Male", "Born: 1890", "Place: Ohio",
                                   "Died: 1960", "Place of Death: Ohio", "Spouse: Brown, Mary", " Children:", "  Smith, Tom",
                                   "Marriage Date: 1915", "Father: Smith, Old", "Mother: Gray, Eve",
                                   "Siblings:", "  Smith, Ann", "NOTES", "Farmer  and  smith"}});
    // Names are turned round in every field that holds a person, including the indented children
    // and siblings, whose two leading blanks are kept.
    const QStringList want = {"John Smith",
                              "@16", "", "Sex: Male",
                              "", "Born: 1890",
                              "Place: Ohio",
                              "", "Died: 1960",
                              "Place of Death: Ohio",
                              "", "Spouse: Mary Brown",
                              " Children:",
                              "  Tom Smith",
                              "", "Marriage Date: 1915",
                              "", "Father: Old Smith",
                              "Mother: Eve Gray",
                              "", "Siblings:",
                              "  Ann Smith",
                              "", "NOTES", "",
                              // The line after a note head keeps its text.
                              "Farmer  and  smith"};
    EXPECT_EQ(PersonPopupText(db, "Smith, John", TreeKind::SideToSide), want);
    const QStringList tall = PersonPopupText(db, "Smith, John", TreeKind::NarrowSideToSide);
    // The narrow kind puts a mark ahead of the name and another after it, where the side-to-side
    // kind starts with the name itself.
    EXPECT_EQ(tall.mid(0, 3), QStringList({"@36", "John Smith", "@28"}));
    EXPECT_EQ(PersonPopupText(db, "Gray, Al", TreeKind::SideToSide), QStringList({"Al Gray"}));
    EXPECT_EQ(PersonPopupText(db, "Unknown", TreeKind::SideToSide), QStringList({"Unknown"}));
}

TEST(TreePersons, SiblingsChildrenAndPageNames)
{
    // Siblings stop at the first line that does not begin with a blank: imported records
    // follow them with "NOTES", hand-made ones with "Notes:".
    for (const char* notes : {"NOTES", "Notes:", "NOTE", "LINKS"}) {
        // The last line is indented just like a sibling, so it would be listed if the reader
        // merely skipped the note head instead of stopping there.
        const DBLines db = recordsOf({{"A, B", "Siblings:", "  A, C", "  A, D", notes, "  not a sibling"}});
        EXPECT_EQ(RecordSiblings(db, FindDBRecord(db, "A, B")), QStringList({"A, C", "A, D"})) << notes;
    }

    // A child whose own name holds "[2]" belongs to spouse 1 only.
    const QStringList tagged = {"[1]  Smith, John [2]", "[2]  Smith, Ann", "[1]  Smith, Bo", "[3]  X, Y"};
    // Only the tag at the start of an entry decides the spouse. A search for "[2]" anywhere in the
    // text would give John to spouse 2 as well. The tag and the blanks after it are removed, and
    // the order is kept.
    EXPECT_EQ(ChildrenOfSpouse(tagged, 1), QStringList({"Smith, John [2]", "Smith, Bo"}));
    EXPECT_EQ(ChildrenOfSpouse(tagged, 2), QStringList({"Smith, Ann"}));

    struct NameCase { const char* stored; const char* suffix; const char* tree; const char* page; };
    constexpr NameCase kNames[] = {
        {"Smith, John Henry", "-Tree", "John-Henry-Smith-Tree", "john-henry-smith-tree"},
        {"Müller, José", "-Descendants", "José-Müller-Descendants", "jose-muller-descendants"},
        {"O'Brien/../x, A", "-Tree", "A-O'Brien/../x-Tree", "a-o-brien-..-x-tree"},
    };
    for (const NameCase& n : kNames) {
        // The given names come first and blanks become hyphens, but accents, quotes and slashes
        // stay in the tree name.
        const QString tree = TreeName(QString::fromUtf8(n.stored), n.suffix);
        EXPECT_EQ(tree, QString::fromUtf8(n.tree));
        // The page name is where those go: letters lose case and accents, and the quote and
        // slashes become hyphens, so "O'Brien/../x" ends up as "o-brien-..-x".
        EXPECT_EQ(PageNameLower(tree), n.page);
    }
    // Dots are kept inside a longer name, but a name of just two dots would mean the parent
    // directory, so it gets the fallback, as does an empty one.
    EXPECT_EQ(PageNameLower(".."), "tree");
    EXPECT_EQ(PageNameLower(""), "tree");
}

}  // namespace
