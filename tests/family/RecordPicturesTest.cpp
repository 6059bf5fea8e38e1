/*
 * Checks how a person's record becomes pictures: the names under its Siblings or Children heading
 * are taken out as a list, that list is drawn as a picture with one row per name, and a whole
 * record is drawn as plain text lines. Expected sizes are worked out from font metrics measured
 * here, so they follow the machine's own Arial. Positions are probed pixel by pixel, and one row
 * is compared with text drawn directly on a canvas.
 */
#include "family/PersonNames.h"
#include "family/pictures/RecordPictures.h"
#include "pixels/Bitmap.h"
#include "pixels/Canvas.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

using namespace kv::family;
using namespace kv::pixels;

namespace {

// A record as the window's memo shows it: imported, with two marriages and half-siblings.
const QStringList kRecord = {
    "Reed, Tom ",          "Sex: Male",           "Born: 1870",      "Spouse: Lee, Ann ",
    "  Children:",         "    Reed, Amy ",      "    Reed, Ben ",  "Spouse: Moss, Kate ",
    "  Children:",         "    Reed, Cid ",      "Marriage Date: 1900 1910",
    "Father: Reed, Old",   "Siblings:",           "  Reed, Sam",     "  Fox, Dot  [half-m]",
    "NOTES",               "  indented note",
};

TEST(RecordLists, NamesFollowTheirHeadUpToTheFirstLineWithoutABlank)
{
    // A missing heading gives nullopt, while a heading with no names below it gives an empty list,
    // so callers can tell the two apart. An indented "Marriage Date:" also ends the children,
    // although its leading blanks alone would make it look like another name.
    struct Case { const char* name; QStringList memo; RecordListKind kind; std::optional<QStringList> want; };
    const Case cases[] = {
        {"siblings_stop_before_the_notes", kRecord, RecordListKind::Siblings,
         QStringList{"Reed, Sam", "Fox, Dot  [half-m]"}},
        {"children_of_the_first_marriage_only", kRecord, RecordListKind::Children,
         QStringList{"Reed, Amy", "Reed, Ben"}},
        {"children_end_at_the_marriage_date", {"A", "Children:", "  B, C", "  Marriage Date: 1900", "  D, E"},
         RecordListKind::Children, QStringList{"B, C"}},
        {"empty_siblings", {"A", "Siblings:", "NOTES"}, RecordListKind::Siblings, QStringList{}},
        {"siblings_need_their_own_line", {"A", "Siblings: none"}, RecordListKind::Siblings, std::nullopt},
        {"no_children", {"A", "Spouse: B"}, RecordListKind::Children, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordListNames(c.memo, c.kind), c.want) << c.name;
    // 120 names go in and 100 come out, so the list is cut at 100.
    QStringList many = {"A", "Siblings:"};
    for (int i = 0; i < 120; ++i)
        many << QString("  B, C%1").arg(i);
    EXPECT_EQ(RecordListNames(many, RecordListKind::Siblings)->size(), 100);
}

// Demands a nearly opaque, dark pixel, so that the faint edge of a smoothed letter or line does
// not count as ink.
bool inked(const Bitmap& b, int x, int y)
{
    return qAlpha(b.pixel(x, y)) > 200 && qRed(b.pixel(x, y)) < 50;
}

TEST(RecordLists, AnEmptyListIsTheLeftRuleAlone)
{
    const Bitmap picture = RecordListPicture({});
    ASSERT_EQ(picture.size(), QSize(48, 168));
    for (int y = 0; y < 168; ++y)
        for (int x = 0; x < 48; ++x) {
            // The bottom, 154, is the row formula of the next test with no rows: 100 + 80 * 0 +
            // 54.
            const bool rule = x >= 6 && x <= 9 && y <= 154;
            if (!rule) {
                EXPECT_EQ(qAlpha(picture.pixel(x, y)), 0) << x << "," << y;
            }
        }
    EXPECT_TRUE(inked(picture, 8, 0));
    EXPECT_TRUE(inked(picture, 8, 150));
    EXPECT_FALSE(inked(picture, 8, 160)) << "the rule ends 54 below the last row";
}

TEST(RecordLists, EachNameSitsOverItsRuleInItsDisplayForm)
{
    const QStringList names = {"Reed, Sam", "Fox, Dot  [half-m]"};
    const Bitmap picture = RecordListPicture(names);
    QFont font("Arial");
    font.setPixelSize(40);
    const QFontMetricsF metrics(font);
    const double widest = std::max(metrics.horizontalAdvance(names[0]), metrics.horizontalAdvance(names[1]));
    ASSERT_EQ(picture.size(), QSize(int(std::nearbyint(widest)) + 48, 80 * 2 + 168));
    for (int row : {1, 2}) {
        // Row 1 has its rule at y = 234 and row 2 at 314. The probe 3 px from the right edge shows
        // that the rule spans the width, and 20 px higher that the column is otherwise free there.
        const int rule = 100 + 80 * row + 54;
        EXPECT_TRUE(inked(picture, picture.width() - 3, rule)) << row;
        EXPECT_FALSE(inked(picture, picture.width() - 3, rule - 20)) << row;
    }
    // The second name is drawn as "Dot Fox [half-m]": the mark follows the surname.
    EXPECT_EQ(DoNameFlip(names[1]), "Dot Fox [half-m]");
    Bitmap expected(picture.width(), picture.height());
    {
        Canvas canvas(expected);
        canvas.fillText("Dot Fox [half-m]", QRectF(24, 260, widest + 40, 80), font, 0xFF000000,
                        Qt::AlignLeft | Qt::AlignTop, true);
    }
    // The compared band starts right of the left rule and ends above the row's own rule at 314, so
    // it holds nothing but the letters.
    for (int y = 262; y < 290; ++y)
        for (int x = 24; x < picture.width() - 4; ++x)
            ASSERT_EQ(picture.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

TEST(RecordInfo, IsCutToTheWidestLineUnlessALineIsWiderThanThePicture)
{
    QFont font("Arial");
    font.setPixelSize(30);
    const QFontMetricsF metrics(font);
    const QStringList shortRecord = {"Reed, Tom", "Sex: Male", "Born: 1870 in a town with a long name"};
    double widest = 0;
    // The advance is rounded line by line before the maximum is taken; the picture is then 16 px
    // wider than that.
    for (const QString& line : shortRecord)
        widest = std::max(widest, std::round(metrics.horizontalAdvance(line)));
    const Bitmap cut = RecordInfoPicture(shortRecord);
    EXPECT_EQ(cut.width(), int(widest) + 16);
    EXPECT_GT(cut.height(), 62 + 2 * 30);

    QStringList longRecord = shortRecord;
    longRecord << QString("NOTES ") + QString("word ").repeated(80);
    const Bitmap full = RecordInfoPicture(longRecord);
    EXPECT_EQ(full.width(), 1000);
    EXPECT_GT(full.height(), cut.height() + 2 * 30) << "the long line wraps";
    // An empty record gives an empty bitmap, not a blank picture of the least size.
    EXPECT_TRUE(RecordInfoPicture({}).isEmpty());
}

}  // namespace
