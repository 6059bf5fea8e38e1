/*
 * Checks the three text tables that hold the dropdown menus and the code that reads them. Each
 * table is one flat string list: a bracketed header with a row count, that many rows, then the
 * next header, and "[End]" last. Small helpers build a fresh table for each use, so a test that
 * changes its copy cannot disturb another. The tests then compare the section order and counts,
 * the exact row text, the links from a row to the section it opens one level down, and the blend
 * mode arrow that is written back into the third table.
 */
#include "commands/CommandTable.h"
#include "commands/MenuDispatch.h"
#include "commands/MenuGeometry.h"
#include "commands/MenuTables.h"
#include "editing/PictureEdits.h"
#include "commands/MenuTestCases.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kv::commands;

namespace {

// The list starts with a stray line because the builder has to clear what it is given. If it only
// appended, "left over" would come before the first header and shift the lines after it.
QStringList mainTable()
{
    QStringList t{QStringLiteral("left over")};
    BuildMainDropdownItems(t);  // empties first
    return t;
}

QStringList secondTable()
{
    QStringList t;
    BuildSecondDropdownItems(t);
    return t;
}

QStringList thirdTable()
{
    QStringList t;
    BuildThirdDropdownItems(t);
    return t;
}

// Folds a section into one "name/count" string, so a single list comparison covers names, counts
// and order at once, and a failure prints readable text.
QStringList names(const QList<MenuSection>& sections)
{
    QStringList out;
    for (const MenuSection& s : sections)
        out << s.name + QLatin1Char('/') + QString::number(s.count);
    return out;
}

TEST(MenuTables, SectionsInOrderWithTheirCounts)
{
    EXPECT_EQ(names(MenuSections(mainTable())),
              QStringList({"New/24", "Add/20", "iEdit/19", "Layer/21", "Link/19", "Action/11",
                           "KFT/7", "Internet/13", "Template/3", "Help/4",
                           "Copy Media Guide/7"}));
    EXPECT_EQ(names(MenuSections(secondTable())),
              QStringList({"Matched Object Page/5", "Media Holder Guide/7",
                           "Color Background/21", "Greeting Card/2", "MergePrev/2",
                           "Slideshow Control/3", "Media Holders/10", "Save As JPEG/7",
                           "Set Rotation/9", "Flip Image/2", "Bevel Image/2", "Guide Lines/6",
                           "Crop/8", "Artistic/5", "Reorder Layer/6", "Crop Full Page/5",
                           "Border/5"}));
    EXPECT_EQ(names(MenuSections(thirdTable())),
              QStringList({"Card Size/2", "Book Page Guide/2", "User Selected Guide/2",
                           "Book Holder/2", "Orientation/2", "Watercolor/4", "Chalk Sketch/4",
                           "Pencil Sketch/4", "Standard Aspects/11", "Standard BG Aspects/8",
                           "Rectangular/3", "Oval/3", "Texturize Image/7"}));
}

TEST(MenuTables, EveryHeaderCountsExactlyItsLinesAndTheTableEndsOnce)
{
    for (const QStringList& table : {mainTable(), secondTable(), thirdTable()}) {
        ASSERT_FALSE(table.isEmpty());
        EXPECT_EQ(table.last(), "[End]");
        EXPECT_EQ(table.count(QStringLiteral("[End]")), 1);
        int header = -1;
        // Walks the table from header to header. "[End]" also starts with a bracket, so it closes
        // the last real section and is itself not checked. With "[A], 2" at index 0 and the next
        // header at index 3, the rows between are 3 - 0 - 1 = 2.
        for (int i = 0; i < table.size(); ++i) {
            const bool isHeader = table[i].startsWith('[');
            if (!isHeader)
                continue;
            // There is no earlier header to check when the first one is met, hence the start value
            // of -1.
            if (header >= 0) {
                EXPECT_EQ(MenuHeaderCount(table[header]), i - header - 1)
                    << table[header].toStdString();
            }
            header = i;
        }
        // Items never contain a bracket, so no section name hides inside an earlier line.
        for (const MenuSection& s : MenuSections(table))
            for (const QString& line : s.lines)
                EXPECT_FALSE(line.contains('[')) << line.toStdString();
    }
}

TEST(MenuTables, RowsKeepTheirBlanksAndDashes)
{
    const QStringList main = MenuSectionLines(mainTable(), "[New]");
    ASSERT_EQ(main.size(), 24);
    EXPECT_EQ(main[1], "   Color Background");
    EXPECT_EQ(main[6], QString(20, '-'));
    EXPECT_EQ(MenuSectionLines(mainTable(), "[Add]")[12], "  Media Holders");
    EXPECT_EQ(MenuSectionLines(mainTable(), "[Add]")[18], QString(22, '-'));
    EXPECT_EQ(MenuSectionLines(mainTable(), "[Internet]")[2], QString(21, '-'));
    EXPECT_EQ(MenuSectionLines(secondTable(), "[Color Background]")[9], QString(23, '-'));
    EXPECT_EQ(MenuSectionLines(secondTable(), "[Save As JPEG]")[2], "1/3 Size  - Facebook");
    const QStringList texturize = MenuSectionLines(thirdTable(), "[Texturize Image]");
    EXPECT_EQ(texturize.mid(3), QStringList({"   -->Normal", "      Light", "      Dark",
                                             "      Bold"}));
}

TEST(MenuTables, EveryOpeningRowAndEverySectionItOpensExist)
{
    const QStringList main = mainTable(), second = secondTable(), third = thirdTable();
    // Sets rather than lists, because two rows may open the same section: "1/4 - Side Fold" and
    // "1/4 - Top Fold" both lead to "[Card Size]".
    QSet<QString> opened2, opened3;
    for (const Opening& o : kSecondLevelOpenings) {
        // The row must match whole, leading blanks included, since contains on a string list
        // compares complete entries. Trimming a row in the table would break its opening.
        EXPECT_TRUE(MenuSectionLines(main, o.parentSection).contains(o.row)) << o.row;
        EXPECT_FALSE(MenuSectionLines(second, o.section).isEmpty()) << o.section;
        opened2 << o.section;
    }
    for (const Opening& o : kThirdLevelOpenings) {
        EXPECT_TRUE(MenuSectionLines(second, o.parentSection).contains(o.row)) << o.row;
        EXPECT_FALSE(MenuSectionLines(third, o.section).isEmpty()) << o.section;
        opened3 << o.section;
    }
    // And no section is left without a row that opens it.
    for (const MenuSection& s : MenuSections(second))
        EXPECT_TRUE(opened2.contains('[' + s.name + ']')) << s.name.toStdString();
    // MenuSection names come without brackets while the openings are written with them, so the
    // brackets are put back before the lookup.
    for (const MenuSection& s : MenuSections(third))
        EXPECT_TRUE(opened3.contains('[' + s.name + ']')) << s.name.toStdString();
    // Every toolbar button names a first-level section.
    for (const ToolbarMenu& m : kToolbarMenus)
        EXPECT_FALSE(MenuSectionLines(main, m.section).isEmpty()) << m.section;
}

TEST(MenuTables, FillFindsTheHeaderThatContainsTheName)
{
    const QStringList second = secondTable();
    // "[Crop]" is not part of "[Crop Full Page], 5".
    const QStringList crop = MenuSectionLines(second, "[Crop]");
    ASSERT_EQ(crop.size(), 8);
    EXPECT_EQ(crop.first(), "Random Aspect");
    EXPECT_EQ(crop.last(), "Standard Aspects");
    EXPECT_TRUE(MenuSectionLines(second, "[Nothing]").isEmpty());
    // An empty string is contained in any header, so a plain substring search would return the
    // first section. An empty name has to give no rows instead.
    EXPECT_TRUE(MenuSectionLines(second, "").isEmpty());

    // A section after "[End]" is never reached; a count beyond the table stops at its end.
    const QStringList odd{"[A], 1", "a", "[End]", "[B], 1", "b"};
    EXPECT_TRUE(MenuSectionLines(odd, "[B]").isEmpty());
    EXPECT_EQ(MenuSectionLines({"[A], 9", "a", "b"}, "[A]"), QStringList({"a", "b"}));
}

TEST(MenuTables, HeaderCountReadsTheTextAfterTheFirstComma)
{
    struct Case { const char* header; int count; };
    const Case cases[] = {
        {"[Action],11", 11}, {"[New], 24", 24}, {"[X],   7  ", 7},
        {"[X], 1, 2", 0},     // ", 2" follows the first comma: not a number
        {"[X]", 0},          {"[X], many", 0}, {"[X], -3", 0},
        {"[X],                 5", 0},  // the 5 lies beyond the 16 characters read
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuHeaderCount(c.header), c.count) << c.header;
    // Both header forms give the same rows.
    EXPECT_EQ(MenuSectionLines({"[Action],2", "a", "b", "[End]"}, "[Action]"),
              MenuSectionLines({"[Action], 2", "a", "b", "[End]"}, "[Action]"));
}

TEST(MenuTables, BlendModeMarkerMovesOnlyInItsFourRows)
{
    QStringList third = thirdTable();
    const QStringList before = third;
    MarkBlendModeLines(third, 3);
    const QStringList rows = MenuSectionLines(third, "[Texturize Image]");
    // Mode numbers start at 1 in the order Normal, Light, Dark, Bold, so 3 puts the arrow on
    // "Dark". An unmarked row gets five blanks, the marked one two blanks and the arrow.
    EXPECT_EQ(rows, QStringList({"Get Texture", QString(20, '-'), "** Set Blend Mode **",
                                 "     Normal", "     Light", "  -->Dark", "     Bold"}));
    // Nothing else changed, the final "[End]" included.
    ASSERT_EQ(third.size(), before.size());
    int changed = 0;
    for (int i = 0; i < third.size(); ++i)
        changed += third[i] != before[i];
    // All four rows differ, though the arrow only moves from "Normal" to "Dark": the built table
    // indents by six blanks, or three before the arrow, and the marker rewrites the rows with five
    // and two.
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(third.last(), "[End]");

    // Marking again is stable, and the marked row is still found as its mode's row.
    MarkBlendModeLines(third, 3);
    // Running the marker on its own output must find the same four rows again, although their
    // blanks no longer match those of the built table.
    EXPECT_EQ(MenuSectionLines(third, "[Texturize Image]"), rows);
    const MenuSectionCommands* texturize = FindMenuSection(MenuLevel::Third, "Texturize Image");
    ASSERT_NE(texturize, nullptr);
    const MenuCommand* marked = FindMenuRow(*texturize, "  -->Dark");
    ASSERT_NE(marked, nullptr);
    // The row text passed on a click carries the arrow once the row is marked. The lookup
    // therefore has to ignore the marker, or choosing the current mode again would find no
    // command.
    EXPECT_EQ(marked->id, CommandId::TexturizeImageDark);
    MarkBlendModeLines(third, 2);
    EXPECT_EQ(MenuSectionLines(third, "[Texturize Image]")[4], "  -->Light");
    EXPECT_EQ(MenuSectionLines(third, "[Texturize Image]")[5], "     Dark");
}

}  // namespace
