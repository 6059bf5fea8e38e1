/*
 * Checks that a page's settings survive being written as "key=value" lines and read back, and pins
 * down the reader's rules for odd input. The round-trip tests fill a page, write its picture
 * files, compose the text, read that into another page and compare the two. The files have to be
 * written before composing, because a slide whose picture is not in the working folder is left out
 * of the text. Table-driven tests hand short texts straight to the reader, and the golden tests
 * compare whole texts with files kept in the test data. The default QLocale is shared by the whole
 * process and decides the decimal sign written, so tests that depend on it set it themselves.
 */
#include "PageFileTestSupport.h"

#include "base/Preferences.h"
#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "pagefile/CompositeFile.h"
#include "pagefile/PageContainer.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/PageReset.h"
#include "support/TestApp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;

namespace {

// The object keys written after the first format's, in their order.
const QStringList kAddedObjectKeys = {
    "Obj3DType", "Obj3DDepth", "Obj3DAngle", "Obj3DGradient", "Obj3DColor",
    "Obj3DContrast", "ObjUse3DColor", "IsTextured", "BlendMode", "IsMainImage",
    "IsFrameTexture", "IsGrid", "IsFrame", "GridSpec"};

// The text without the lines of the keys added after the first format.
QByteArray withoutAddedKeys(const QByteArray& text)
{
    // Splitting at '\n' yields one piece more than there are line breaks, and the loop gives a
    // break to each piece it keeps, so one too many stands at the end. For "A=1\nGridSpec=x\nB=2"
    // the loop builds "A=1\nB=2\n", and the chop leaves "A=1\nB=2". A final line break in the
    // input is kept the same way.
    QByteArray out;
    for (const QByteArray& line : text.split('\n')) {
        const QString key = QString::fromUtf8(line.left(line.indexOf('=')));
        // A line without '=' is kept whatever it says, so a further line of an object's text is
        // not mistaken for a key.
        if (line.contains('=') && kAddedObjectKeys.contains(key))
            continue;
        out += line + '\n';
    }
    out.chop(1);
    return out;
}

// Reads settings text into a freshly reset page.
struct ReadResult
{
    // Holding the page by unique_ptr makes the result movable but not copyable, so it belongs to
    // the one caller of readText.
    std::unique_ptr<Page> page = std::make_unique<Page>();
    CompositeReadOutcome outcome;
};

ReadResult readText(const QByteArray& text)
{
    ReadResult r;
    // The reader sets only what the text names, so the reset has to come first: a key absent from
    // the text then shows the reset's value, which several cases below check. No working folder is
    // passed here, unlike in the picture slot test.
    ResetPageSettings(*r.page);
    r.outcome = ReadCompositeText(*r.page, SplitCompositeText(text));
    return r;
}

QStringList keysOf(const QStringList& lines)
{
    // Order and repeats are kept, since the callers use both positions and counts. The key ends at
    // the first '=', so "InternetPageName=a=b" gives "InternetPageName". Lines without '=' are
    // dropped, so an index into the result is a key's position and not a line number.
    QStringList keys;
    for (const QString& line : lines)
        if (line.contains('='))
            keys << line.section('=', 0, 0);
    return keys;
}

// What a round trip gives back: the reader's own counters and the writer's reset of the
// template slot count, the rest as written.
void expectSamePage(const Page& got, const Page& want, int templateSlots)
{
    // A failed ASSERT leaves only this helper, not the test that called it. It is needed because
    // the loop reads objects of the other page up to the wanted count.
    ASSERT_EQ(got.graphicCount, want.graphicCount);
    for (int i = 1; i <= want.graphicCount; ++i) {
        TCollageGraphic expected = want.graphic(i);
        if (i == 1 && templateSlots > 0)
            expected.stackOrder = 0;  // a template's first object is no tree builder's
        EXPECT_EQ(got.graphic(i), expected) << "object " << i;
        // imgPtr is reached through object(i) rather than graphic(i), so it gets a check of its
        // own.
        EXPECT_EQ(got.object(i).imgPtr, want.object(i).imgPtr) << "object " << i;
    }
    EXPECT_EQ(got.borderWidthNum, want.borderWidthNum);
    EXPECT_EQ(got.borderColor, want.borderColor);
    EXPECT_EQ(got.mainImageColor, want.mainImageColor);
    EXPECT_EQ(got.mainTexturized, want.mainTexturized);
    EXPECT_EQ(got.mainTextureStr, want.mainTextureStr);
    EXPECT_EQ(got.shadowDirection, want.shadowDirection);
    EXPECT_EQ(got.pageFileSpec, want.pageFileSpec);
    EXPECT_EQ(got.internetPageName, want.internetPageName);
    EXPECT_EQ(got.isPageTemplate, want.isPageTemplate);
    EXPECT_EQ(got.hasTemplateVideoTutorial, want.hasTemplateVideoTutorial);
    EXPECT_EQ(got.videoTutorialSpec, want.videoTutorialSpec);
    EXPECT_EQ(got.hasTemplateTextTutorial, want.hasTemplateTextTutorial);
    EXPECT_EQ(got.textTutorialSpec, want.textTutorialSpec);
    EXPECT_EQ(got.imgID, want.imgID);
    EXPECT_EQ(got.internetAudioFileStr, want.internetAudioFileStr);
    EXPECT_EQ(got.holderPresentFlags, want.holderPresentFlags);
    EXPECT_EQ(got.webPage, want.webPage);

    // The reader builds the editor's list from the slides it reads, one image name per slide,
    // whatever the written page held there. Two slides therefore give an edit count of 2 and two
    // names. Slides are numbered from 1, so the loop starts there.
    PageProjectSettings projects = want.multiPage;
    projects.ssEditCount = projects.ssCount;
    projects.ssEditorFiles.clear();
    for (int i = 1; i <= projects.ssCount; ++i)
        projects.ssEditorFiles << projects.slides[size_t(i)].image;
    EXPECT_EQ(got.multiPage, projects);

    // The "2" is right for the three slots both callers pass. Other counts give other values,
    // seven slots "3" and eight "4", so a caller with a different count needs this line changed.
    PageTreeTemplate tree = want.treeTemplate;
    tree.autoTreeReadCount = tree.autoTreePointCount = templateSlots;
    tree.hasAutoTreePoints = templateSlots > 0;
    tree.numGenerationsText = templateSlots > 0 ? "2" : "";
    EXPECT_EQ(got.treeTemplate, tree);
}

struct CompositeFixture : ::testing::Test
{
    TestApp t;
    // Has to stay below t: members are built in the order they are declared, and this one reads
    // its path from t.
    WorkingFolder folder{t.app().paths.tempFilesDir};
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on
        // both folders being there.
        ASSERT_TRUE(folder.ensureExists());
        ASSERT_TRUE(QDir().mkpath(t.app().paths.programDataDir));
    }
};

using CompositeRoundTrip = CompositeFixture;

TEST_F(CompositeRoundTrip, EveryObjectFieldAndSectionComesBack)
{
    auto page = std::make_unique<Page>();
    FillEveryField(*page);
    WritePageFiles(*page, folder.path());
    // Copied before composing, because ComposeCompositeFile is given the page itself and may
    // change it. The comparison is then with the values that went in.
    const auto before = std::make_unique<Page>(*page);

    const CompositeText text = ComposeCompositeFile(*page, folder);
    EXPECT_EQ(page->treeTemplate.autoTreePointCount, 3) << "the template keeps its slots";
    ASSERT_TRUE(text.ratios.photo && text.ratios.message && text.ratios.slideshow
                && text.ratios.book);

    QByteArray bytes;
    for (const QString& line : text.lines)
        bytes += line.toUtf8() + '\n';
    const ReadResult r = readText(bytes);
    EXPECT_FALSE(r.outcome.stopped) << r.outcome.stoppedAtLine;
    EXPECT_FALSE(r.outcome.surplusRecords);
    expectSamePage(*r.page, *before, 3);
    // The holder ratios come back in the outcome and not on the page, so expectSamePage does not
    // see them.
    EXPECT_EQ(r.outcome.ratios.photo, 1.5f);
    EXPECT_EQ(r.outcome.ratios.book, 1.25f);
}

TEST_F(CompositeRoundTrip, SavedPageFileOpensIntoAnotherPage)
{
    Page& page = t.app().page;
    FillEveryField(page);
    WritePageFiles(page, folder.path());
    // Puts a file in the working folder that saving has to leave out. The check for lastJPG_11.png
    // further down would prove little without it.
    QFile::copy(folder.path() + "imgJPG_11.png", folder.path() + "lastJPG_11.png");
    const auto before = std::make_unique<Page>(page);
    const QString kvp = t.root() + "/Trip.kvp";
    ASSERT_TRUE(SavePageFile(t.app().doc, t.app().paths, t.app().prompter, kvp));
    EXPECT_EQ(GetPhotoHolderRatio(t.app().paths), 1.5f);

    // A second application with its own page stands for opening the file elsewhere. Unpacking has
    // to come before reading, as it puts the settings text into the working folder where
    // ReadCompositeFile looks for it.
    TestApp other;
    ResetPage(other.app());
    ASSERT_TRUE(UnpackPageFile(other.app(), kvp));
    ReadCompositeFile(other.app().doc, other.app().paths, other.app().prompter);
    EXPECT_TRUE(other.prompter.allShown());
    expectSamePage(other.app().page, *before, 3);

    // The working folder holds exactly the packed files: no backups or build files.
    const QStringList unpacked =
        QDir(other.app().paths.tempFilesDir).entryList(QDir::Files, QDir::Name);
    EXPECT_FALSE(unpacked.contains("lastJPG_11.png"));
    EXPECT_FALSE(unpacked.contains(kPageFileBuildName));
    EXPECT_TRUE(unpacked.contains("imgJPG_13.png")) << "a colour panel keeps its picture";
    EXPECT_TRUE(unpacked.contains("text77.txt"));
    // The exact number catches an extra or lost file that no check above names. It changes
    // whenever FillEveryField or WritePageFiles gives the page another file.
    EXPECT_EQ(unpacked.size(), 20);
}

// Each setting kept under an added key comes back alone, and a block written before the
// keys existed reads the record's defaults for them.
TEST(CompositeAddedKeys, EachFieldComesBackAndOlderFilesReadTheDefaults)
{
    struct Case
    {
        const char* key;
        // Sets one field to something other than its default. The test asserts this, as a setter
        // that left the record equal to the plain one would make the round trip prove nothing.
        std::function<void(TCollageGraphic&)> set;
    };
    const Case cases[] = {
        {"Obj3DType", [](TCollageGraphic& g) { g.threeD.type = 3; }},
        {"Obj3DDepth", [](TCollageGraphic& g) { g.threeD.depth = 8; }},
        {"Obj3DAngle", [](TCollageGraphic& g) { g.threeD.angle = 7; }},
        {"Obj3DGradient", [](TCollageGraphic& g) { g.threeD.gradient = 1; }},
        {"Obj3DColor", [](TCollageGraphic& g) { g.threeD.color = 0xFF123456; }},
        {"Obj3DContrast", [](TCollageGraphic& g) { g.threeD.contrast = -20; }},
        {"ObjUse3DColor", [](TCollageGraphic& g) { g.threeD.useColor = true; }},
        {"IsTextured", [](TCollageGraphic& g) { g.isTextured = true; }},
        {"BlendMode", [](TCollageGraphic& g) { g.blendMode = 4; }},
        {"IsMainImage", [](TCollageGraphic& g) { g.isMainImage = true; }},
        {"IsFrameTexture", [](TCollageGraphic& g) { g.frame.isTextured = true; }},
        {"IsGrid", [](TCollageGraphic& g) { g.isGrid = true; }},
        {"IsFrame", [](TCollageGraphic& g) { g.isFrame = true; }},
        {"GridSpec", [](TCollageGraphic& g) { g.gridSpec = "/grids/Grid 2x2.png"; }},
    };
    QTemporaryDir dir;
    const WorkingFolder folder(dir.path());
    for (const Case& c : cases) {
        auto page = std::make_unique<Page>();
        ResetPageSettings(*page);
        page->graphicCount = 1;
        // A reference into the page, so c.set(g) changes what gets composed, while plain below is
        // a copy that keeps the values from before. The text with the added keys has to read back
        // as g, and the same text with those keys removed as plain.
        TCollageGraphic& g = page->graphic(1);
        g.typeID = ObjectKind::TextBox;
        g.visible = true;
        g.pictureSlot = g.savedImageID = 1;
        const TCollageGraphic plain = g;
        c.set(g);
        ASSERT_NE(g, plain) << c.key;
        const QByteArray text = ComposeCompositeFile(*page, folder).lines.join('\n').toUtf8();

        const ReadResult back = readText(text);
        EXPECT_FALSE(back.outcome.stopped) << c.key;
        EXPECT_EQ(back.page->graphic(1), g) << c.key;

        const ReadResult older = readText(withoutAddedKeys(text));
        EXPECT_FALSE(older.outcome.stopped) << c.key;
        EXPECT_EQ(older.page->graphic(1), plain) << c.key;
    }
}

TEST_F(CompositeRoundTrip, DecimalsWrittenWithACommaReadAnywhere)
{
    auto page = std::make_unique<Page>();
    FillEveryField(*page);
    const auto before = std::make_unique<Page>(*page);
    // The writer follows the default locale, so German turns 3.25 into "3,25". The C locale is put
    // back before the text is read, which shows that the reader takes the comma without help from
    // the locale. Leaving German set would change what later tests in the process write.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList lines = ComposeCompositeFile(*page, folder).lines;
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(lines.contains("SSDuration=3,25"));
    EXPECT_TRUE(lines.contains("FontSize=13,5"));
    EXPECT_TRUE(lines.contains("Y1Str=0,25"));

    const ReadResult r = readText(lines.join('\n').toUtf8());
    EXPECT_FALSE(r.outcome.stopped) << r.outcome.stoppedAtLine;
    // These values, such as 3.25, 13.5 and -37.5, are exact in binary, so they can be compared
    // without a tolerance.
    EXPECT_EQ(r.page->multiPage.ssDuration, 3.25f);
    EXPECT_EQ(r.page->multiPage.menuPhotoHolder.ratio, 0.5f);
    EXPECT_EQ(r.page->graphic(1).textStyle.fontSize, 13.5f);
    EXPECT_EQ(r.page->graphic(1).geometry.rotation, -37.5f);
    EXPECT_EQ(r.page->graphic(1).geometry.corners, before->graphic(1).geometry.corners);
    EXPECT_EQ(r.page->treeTemplate.autoTreeRects.X1[2], before->treeTemplate.autoTreeRects.X1[2]);
}

TEST_F(CompositeRoundTrip, SectionsAndObjectKeysInTheirOrder)
{
    auto page = std::make_unique<Page>();
    FillEveryField(*page);
    WritePageFiles(*page, folder.path());
    const QStringList keys = keysOf(ComposeCompositeFile(*page, folder).lines);
    const char* const order[] = {"SaveVersion", "BorderWidthNumber", "InternetAudioFile",
                                 "VidClosingX", "MsgRatio", "SSCount", "HASSLIDESHOW",
                                 "SSExt", "SSImage", "NumMenuItems", "MenuPhotoRatio",
                                 "MenuItem", "MenuPhotoBoundingRect", "MenuWidth",
                                 "WebPageBGColor", "NumBKPages", "BKThemeName", "BKIDStr",
                                 "ObjectType", "BannerText", "AddHistoryEventsBtn",
                                 "AutoTreeX1", "AutoTreeType", "NumChildrenAutoTree"};
    // Each key's first position has to lie beyond the one before. A key that is not written gives
    // -1, which is never greater than last, so it fails under its own name. last then falls back
    // to -1 and the next key is judged afresh.
    int last = -1;
    for (const char* key : order) {
        const int at = int(keys.indexOf(key));
        EXPECT_GT(at, last) << key;
        last = at;
    }
    EXPECT_EQ(keys.first(), "SaveVersion");
    EXPECT_EQ(keys.count("ObjectType"), 6);
    EXPECT_EQ(keys.count("SSImage"), 2);
    EXPECT_EQ(keys.count("BKIDStr"), 2);
    EXPECT_EQ(keys.count("AutoTreeX1"), 3);

    // One object's block: the first format's 76 keys in their order, with the encoded text
    // before "Text", then the keys added since.
    const int start = int(keys.indexOf("ObjectType"));
    // 90 is the 76 keys of the first format plus the 14 in kAddedObjectKeys. Positions count from
    // 0, so 75 is the last old key, 76 the first added one, and start + 90 the "ObjectType" of the
    // next object. A key added to an object's block moves these numbers.
    const QStringList block = keys.mid(start, 90);
    EXPECT_EQ(block.mid(0, 8), QStringList({"ObjectType", "IsLinkTag", "Disabled", "Visible",
                                            "StackOrder", "JpgID", "ImgPtr", "SavedImageID"}));
    EXPECT_EQ(block.mid(26, 3), QStringList({"Y2Str", "TextEncoded", "Text"}));
    EXPECT_EQ(block.value(75), "MediaNewPage");
    EXPECT_EQ(block.mid(76), kAddedObjectKeys);
    EXPECT_EQ(keys.value(start + 90), "ObjectType");
}

TEST_F(CompositeRoundTrip, ConditionalSections)
{
    auto page = std::make_unique<Page>();
    FillEveryField(*page);
    WritePageFiles(*page, folder.path());
    page->holderPresentFlags.slideshowHolder = false;
    // Three slides are counted, but the second names a picture that is not in the folder while the
    // third takes over its good one. The text then says SSCount=3 with only two "SSImage" blocks.
    // The reader counts blocks, so it ends with two slides, and the former third becomes the
    // second.
    page->multiPage.ssCount = 3;
    page->multiPage.slides[3].image = page->multiPage.slides[2].image;
    page->multiPage.slides[2].image = "SSImage404.png";  // its picture is missing
    page->multiPage.bookPageCount = 0;
    page->treeTemplate.autoTreePointCount = 2;

    const QStringList first = ComposeCompositeFile(*page, folder).lines;
    const QStringList keys = keysOf(first);
    EXPECT_TRUE(first.contains("SSCount=3"));
    EXPECT_FALSE(keys.contains("HASSLIDESHOW"));
    EXPECT_FALSE(keys.contains("SSType"));
    EXPECT_EQ(keys.count("SSImage"), 2);
    EXPECT_FALSE(keys.contains("BKIDStr")) << "no page blocks without book pages";
    EXPECT_EQ(keys.count("AutoTreeX1"), 2);

    const ReadResult r = readText(first.join('\n').toUtf8());
    EXPECT_EQ(r.page->multiPage.ssCount, 2);
    EXPECT_EQ(r.page->multiPage.slides[2].image, page->multiPage.slides[3].image);
    // "SSType" was not written because the slideshow holder flag is off, so the reader had nothing
    // to set here.
    EXPECT_EQ(r.page->multiPage.ssType, 0) << "the reset's value stays";

    // A second save of the template (the recovery copy) writes the same slots again; a
    // page without slots writes no template keys.
    EXPECT_EQ(ComposeCompositeFile(*page, folder).lines, first);
    page->treeTemplate.autoTreePointCount = 0;
    EXPECT_FALSE(keysOf(ComposeCompositeFile(*page, folder).lines).contains("AutoTreeType"));
}

// The object's text travels whole in "TextEncoded"; "Text" stays as older readers know it.
struct TextCase
{
    const char* name;
    const char* text;
};

class ObjectText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ObjectText, ComesBackWhole)
{
    auto page = std::make_unique<Page>();
    page->graphicCount = 1;
    page->graphic(1).typeID = ObjectKind::TextBox;
    page->graphic(1).pictureSlot = 1;
    page->graphic(1).savedImageID = 1;
    // A marker for the cases whose text contains key lines. In "line_with_key" the second line is
    // "Rotation=45"; were it taken for a key, the rotation would come back as 45 and not 10.
    page->graphic(1).geometry.rotation = 10;
    page->graphic(1).text = QString::fromUtf8(GetParam().text);
    // A text object needs no file from the working folder, so a folder that does not exist will
    // do.
    const QStringList lines = ComposeCompositeFile(*page, WorkingFolder("/nonexistent")).lines;
    const ReadResult r = readText(lines.join('\n').toUtf8() + '\n');
    EXPECT_FALSE(r.outcome.stopped);
    // Guards against a line of the text being read as the start of an object:
    // "lines_with_record_keys" holds "ObjectType=1", which would make the count 2.
    ASSERT_EQ(r.page->graphicCount, 1);
    EXPECT_EQ(r.page->graphic(1).text, page->graphic(1).text);
    EXPECT_EQ(r.page->graphic(1).geometry.rotation, 10.0f);
    EXPECT_EQ(r.page->graphic(1).typeID, ObjectKind::TextBox);
}

// The percent case shows why '%' itself is encoded: the literal "%3D" is written as "%253D" and so
// decodes to "%3D" again, not to "=". The line feed case makes sure a bare "\n" does not come back
// as "\r\n".
const TextCase kTexts[] = {
    {"two_lines", "Line one\r\nLine two"},
    {"empty_line_inside", "a\r\n\r\nb"},
    {"ends_with_break", "ends\r\n"},
    {"line_with_key", "first\r\nRotation=45"},
    {"lines_with_record_keys", "x\nObjectType=1\nHolderType=1\nSSImage=evil.png"},
    {"percent_and_equals", "100% = done %3D"},
    {"lone_line_feeds", "a\nb\n\nc"},
    {"empty", ""},
    {"unicode", "\u00c5sa \u65e5\u672c"},
};

// The case names become part of the test names, so they have to be unique within the table and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectTextWithoutEncoding, ReadsAsOlderFilesDo)
{
    // With no "TextEncoded", the text runs on until a line with a known key. "Line one", "Line
    // two" and the empty line are joined by "\r\n", and the break before "Rotation" is not part of
    // the text. "Rotation=45" is taken as a key, which is the ambiguity the encoded form removes.
    const ReadResult r =
        readText("ObjectType=2\nText=Line one\r\nLine two\r\n\r\nRotation=45\nTextColor=1\n");
    EXPECT_EQ(r.page->graphic(1).text, "Line one\r\nLine two\r\n");
    EXPECT_EQ(r.page->graphic(1).geometry.rotation, 45.0f);
    EXPECT_EQ(r.page->graphic(1).textStyle.color, 1u);
}

TEST(ObjectTextWithoutEncoding, EncodingMismatchFallsBackToThePlainText)
{
    // "TextEncoded" decodes to "old" and "text" on two lines, while "Text" reads "new" and "more".
    // As the two disagree, the plain text wins, including its second line.
    const ReadResult r = readText("ObjectType=2\nTextEncoded=old%0D%0Atext\nText=new\nmore\n");
    EXPECT_EQ(r.page->graphic(1).text, "new\r\nmore");
}

// The reader's rules, one line (or a few) at a time.
struct ReaderCase
{
    const char* name;
    const char* text;
    std::function<void(const Page&)> check;
    // True when the text has to make the reader give up. The check still runs then, and sees the
    // page as far as it was read.
    bool stops = false;
};

// Integers are read strictly: "2 " with its trailing space gives the marker -987654, while an
// empty value gives 0. Colours keep their low 32 bits, so -1 becomes 0xFFFFFFFF and 4294967297,
// which is 2^32 + 1, becomes 1. A boolean is on for "true" in either case and with spaces around
// it, but not for "1".
const ReaderCase kReaderCases[] = {
    {"only_version", "SaveVersion=2",
     [](const Page& p) {
         EXPECT_EQ(p.graphicCount, 0);
         EXPECT_EQ(p.shadowDirection, 1);
         EXPECT_EQ(p.borderColor, 0xFF000000u);
         EXPECT_EQ(p.mainImageColor, 0xFFFFFFFFu);
         EXPECT_EQ(p.multiPage.bookStyle, 1);
         EXPECT_EQ(p.webPage.bannerColor, "Blue on Blue");
     }},
    {"lower_case_key", "bordercolor=4278190080",
     [](const Page& p) { EXPECT_EQ(p.borderColor, 0xFF000000u); }},
    {"key_trimmed", "  BorderWidthNumber \t=3",
     [](const Page& p) { EXPECT_EQ(p.borderWidthNum, 3); }},
    {"value_not_trimmed", "BorderWidthNumber=2 ",
     [](const Page& p) { EXPECT_EQ(p.borderWidthNum, -987654); }},
    {"empty_integer", "BorderWidthNumber=",
     [](const Page& p) { EXPECT_EQ(p.borderWidthNum, 0); }},
    {"empty_text", "MainTexture=",
     [](const Page& p) { EXPECT_EQ(p.mainTextureStr, ""); }},
    {"value_with_equals", "InternetPageName=a=b",
     [](const Page& p) { EXPECT_EQ(p.internetPageName, "a=b"); }},
    {"boolean_true", "IsKVPTemplate= true ",
     [](const Page& p) { EXPECT_TRUE(p.isPageTemplate); }},
    {"boolean_one_is_false", "IsKVPTemplate=1",
     [](const Page& p) { EXPECT_FALSE(p.isPageTemplate); }},
    {"colour_minus_one", "BorderColor=-1",
     [](const Page& p) { EXPECT_EQ(p.borderColor, 0xFFFFFFFFu); }},
    {"colour_low_32_bits", "MainImageColor=4294967297",
     [](const Page& p) { EXPECT_EQ(p.mainImageColor, 1u); }},
    {"caption_colour", "PageCaptionColor=7",
     [](const Page& p) { EXPECT_EQ(p.multiPage.pageCaptionColor, 7); }},
    {"bad_caption_colour_reads_on", "PageCaptionColor=blue\nPageCaptionSemi=1\nBorderWidthNumber=3",
     [](const Page& p) {
         // A bad caption colour becomes 0 and the reading goes on, whereas a bad "BorderColor"
         // stops it, as "bad_colour_stops" shows.
         EXPECT_EQ(p.multiPage.pageCaptionColor, 0);
         EXPECT_EQ(p.multiPage.pageCaptionSemi, 1);
         EXPECT_EQ(p.borderWidthNum, 3);
     }},
    {"caption_values_clamped",
     "PageCaptionColor=15\nPageCaptionTextSize=9\nPageCaptionSemi=-2\n"
     "PageCaptionBanner=3\nPageCaptionOutline=2\nSSImage=a.png\nSSCaptionColor=12\n"
     "SSCaptionTextSize=-987654\nObjectType=1\nCaptionColor=11\nCaptionBanner=-1\n"
     "CaptionOutline=1\nPHCaptionSemi=5",
     [](const Page& p) {
         // Colours are held to 0..10, text sizes to 0..5, and semi and banner to 0..2: 15 and 12
         // become 10, 9 becomes 5, and -2 becomes 0. The unreadable-number marker -987654 falls to
         // 0 by the same rule. The limits hold alike for the page, its slides and its objects.
         const PageProjectSettings& m = p.multiPage;
         EXPECT_EQ(m.pageCaptionColor, 10);
         EXPECT_EQ(m.pageCaptionTextSize, 5);
         EXPECT_EQ(m.pageCaptionSemi, 0);
         EXPECT_EQ(m.pageCaptionBanner, 2);
         EXPECT_EQ(m.pageCaptionOutline, 0);  // only 1 outlines
         EXPECT_EQ(m.slides[1].captionColor, 10);
         EXPECT_EQ(m.slides[1].captionTextSize, 0);
         EXPECT_EQ(p.graphic(1).captions.colorScheme, 10);
         EXPECT_EQ(p.graphic(1).captions.banner, 0);
         EXPECT_EQ(p.graphic(1).captions.outline, 1);
         EXPECT_EQ(p.graphic(1).link.popupCaptions.semi, 2);
     }},
    {"float_point", "SSDuration=1.5",
     [](const Page& p) { EXPECT_EQ(p.multiPage.ssDuration, 1.5f); }},
    {"float_comma", "SSDuration=1,5\nMenuPhotoRatio=0,25",
     [](const Page& p) {
         EXPECT_EQ(p.multiPage.ssDuration, 1.5f);
         EXPECT_EQ(p.multiPage.menuPhotoHolder.ratio, 0.25f);
     }},
    {"object_float_comma", "ObjectType=1\nFontSize=12,5\nOpacity=0,5",
     [](const Page& p) {
         EXPECT_EQ(p.graphic(1).textStyle.fontSize, 12.5f);
         EXPECT_EQ(p.graphic(1).opacity, 0.5f);
     }},
    {"corners_either_separator", "ObjectType=1\nX1Str=0,1\nY1Str=0.25\nX2Str=\nY2Str= 1e-05",
     [](const Page& p) {
         EXPECT_EQ(p.graphic(1).geometry.corners, (PageCorners{0.1, 0.25, 0, 1e-05}));
     }},
    {"object_kind_kept_as_read", "ObjectType=13\nObjectType=42",
     [](const Page& p) {
         EXPECT_EQ(p.graphic(1).typeID, ObjectKind::OldEmbeddedPage);
         EXPECT_EQ(int(p.graphic(2).typeID), 42);
     }},
    {"unknown_keys", "Frobnicate=1\nBorderWidthNumber=4\nHASSLIDESHOW=1\nSSCount=9",
     [](const Page& p) {
         EXPECT_EQ(p.borderWidthNum, 4);
         // "SSCount" is not trusted as a count: with no "SSImage" line there are no slides,
         // whatever number it gives.
         EXPECT_EQ(p.multiPage.ssCount, 0);
     }},
    {"cr_line_ends", "BorderWidthNumber=4\rShadowDirection=2\r\nImgID=5",
     [](const Page& p) {
         EXPECT_EQ(p.borderWidthNum, 4);
         EXPECT_EQ(p.shadowDirection, 2);
         EXPECT_EQ(p.imgID, 5);
     }},
    {"text_before_objects", "stray line\nObjectType=2\nText=t",
     [](const Page& p) { EXPECT_EQ(p.graphic(1).text, "t"); }},
    {"object_keys_before_objects", "HolderType=1\nObjectType=1",
     [](const Page& p) {
         // "HolderType" stands before the first "ObjectType", so it belongs to no object and must
         // not set the page's holder flag either.
         EXPECT_FALSE(p.holderPresentFlags.slideshowHolder);
         EXPECT_EQ(p.graphicCount, 1);
     }},
    {"visible_defaults_to_one", "ObjectType=1",
     [](const Page& p) { EXPECT_EQ(p.graphic(1).visible, 1); }},
    {"flag_on_exactly_at_one", "ObjectType=1\nVisible=2\nDisabled=1\nIsMask=x\nVideoLoop=-1",
     [](const Page& p) {
         // Only the number 1 turns a flag on; 2, -1 and "x" all read as off without stopping.
         // "Visible" is on when its line is absent, so a value of 2 hides an object that no line
         // at all would show.
         EXPECT_FALSE(p.graphic(1).visible);
         EXPECT_TRUE(p.graphic(1).disabled);
         EXPECT_FALSE(p.graphic(1).isMask);
         EXPECT_FALSE(p.graphic(1).link.videoLoop);
     }},
    {"flag_with_a_stray_sign_stops", "ObjectType=1\nDisabled=1\nVisible=1-\nIsMask=1",
     [](const Page& p) {
         // Unlike "x", the value "1-" stops the reader. "Disabled" was read before it and stays,
         // and "IsMask" after it is not reached.
         EXPECT_TRUE(p.graphic(1).disabled);
         EXPECT_FALSE(p.graphic(1).isMask);
     },
     true},
    {"holder_flags", "ObjectType=1\nHolderType=13\nObjectType=1\nHolderType=7",
     [](const Page& p) {
         EXPECT_EQ(p.graphic(1).holderType, HolderType::SlideshowGuide);
         // The object keeps holder type 13, but that type does not raise the page's slideshowGuide
         // flag, while type 7 does raise bookHolder.
         EXPECT_FALSE(p.holderPresentFlags.slideshowGuide);
         EXPECT_TRUE(p.holderPresentFlags.bookHolder);
     }},
    {"texture_paths_lose_their_folder",
     "ObjectType=3\nTextureStr=/Users/a/Textures/KVTX-Sand.jpg\nFrameTextureStr=C:\\t\\W.jpg",
     [](const Page& p) {
         EXPECT_EQ(p.graphic(1).textureStr, "KVTX-Sand.jpg");
         EXPECT_EQ(p.graphic(1).frame.textureStr, "W.jpg");
     }},
    {"texture_dot_dot_is_missing", "ObjectType=3\nTextureStr=..",
     [](const Page& p) { EXPECT_EQ(p.graphic(1).textureStr, ""); }},
    {"swapped_blocks", "ObjectType=2\nJpgID=5\nObjectType=1\nJpgID=4",
     [](const Page& p) {
         // Objects are numbered in the order of their blocks, not by "JpgID": the block with slot
         // 5 comes first and is object 1.
         EXPECT_EQ(p.graphic(1).typeID, ObjectKind::TextBox);
         EXPECT_EQ(p.graphic(2).pictureSlot, 4);
     }},
    {"book_count_held_to_its_blocks", "NumBKPages=3\nBKIDStr=a\nBKImageRotation=90\nBKIDStr=b",
     [](const Page& p) {
         // "NumBKPages" can lower the number of pages but not raise it. Here 3 is held to the two
         // "BKIDStr" blocks present; in the next case 1 wins over two blocks, and the second page
         // goes back to an empty record.
         EXPECT_EQ(p.multiPage.bookPageCount, 2);
         EXPECT_EQ(p.multiPage.bookPages[1].BKImageRotation, 90);
         EXPECT_EQ(p.multiPage.bookPages[2].BKIDStr, "b");
         EXPECT_EQ(p.multiPage.bookPages[3], TBookPageRec{});
     }},
    {"book_count_below_its_blocks", "NumBKPages=1\nBKIDStr=a\nBKIDStr=b\nBKIsPano=1",
     [](const Page& p) {
         EXPECT_EQ(p.multiPage.bookPageCount, 1);
         EXPECT_EQ(p.multiPage.bookPages[1].BKIDStr, "a");
         EXPECT_EQ(p.multiPage.bookPages[2], TBookPageRec{});
     }},
    {"empty_slide_starts_nothing", "SSImage=\nSSImage=a.png\nSSIsPano=1",
     [](const Page& p) {
         // The empty "SSImage" takes no slide number, so a.png is slide 1 and the "SSIsPano" after
         // it lands there.
         EXPECT_EQ(p.multiPage.ssCount, 1);
         EXPECT_EQ(p.multiPage.slides[1].isPano, 1);
         EXPECT_EQ(p.multiPage.ssEditorFiles, QStringList({"a.png"}));
     }},
    {"seven_slots_three_generations",
     "ObjectType=1\nStackOrder=1000\nAutoTreeX1=0.1\nAutoTreeX1=0.1\nAutoTreeX1=0.1\n"
     "AutoTreeX1=0.1\nAutoTreeX1=0.1\nAutoTreeX1=0.1\nAutoTreeX1=0.1\nAutoTreeY2=0.5",
     [](const Page& p) {
         // Seven slots fill a tree of three generations, 1 + 2 + 4, and an eighth opens a fourth.
         // Each "AutoTreeX1" starts a slot, so the lone "AutoTreeY2" belongs to slot 7. Any slots
         // make the page a template, which is why the first object's stack order of 1000 is read
         // as 0.
         EXPECT_EQ(p.treeTemplate.numGenerationsText, "3");
         EXPECT_EQ(p.treeTemplate.autoTreeReadCount, 7);
         EXPECT_EQ(p.treeTemplate.treeTemplateY2[7], 0.5f);
         EXPECT_EQ(p.graphic(1).stackOrder, 0);
         EXPECT_TRUE(p.isTemplate());
     }},
    {"slot_value_no_number_empties_that_slot",
     "AutoTreeX1=0.1\nAutoTreeY1=0.2\nAutoTreeX2=0.3\nAutoTreeY2=0.4\n"
     "AutoTreeX1=0.5\nAutoTreeY1=x\nAutoTreeX2=0.7\nAutoTreeY2=0.8\n"
     "AutoTreeX1=0.6\nAutoTreeY1=0.2\nAutoTreeX2=0.9\nAutoTreeY2=0.4\nAutoTreeType=1",
     [](const Page& p) {
         // In slot 2 the 0.5 for X1 had already been read when "AutoTreeY1=x" failed. The whole
         // slot is emptied, X1 included, and its remaining values are skipped. Slot 3 starts
         // cleanly with the next "AutoTreeX1".
         const PageTreeTemplate& t = p.treeTemplate;
         EXPECT_EQ(t.autoTreeReadCount, 3);
         EXPECT_EQ(t.treeTemplateX2[1], 0.3f);
         EXPECT_EQ(t.autoTreeRects.X1[2], 0.0f);
         EXPECT_EQ(t.treeTemplateX2[2], 0.0f) << "the rest of a bad slot is not read";
         EXPECT_EQ(t.treeTemplateY2[2], 0.0f);
         EXPECT_EQ(t.treeTemplateX2[3], 0.9f);
         EXPECT_EQ(t.autoTreeType, 1) << "the reading went on";
     }},
    {"eight_slots_four_generations",
     "AutoTreeX1=1\nAutoTreeX1=1\nAutoTreeX1=1\nAutoTreeX1=1\nAutoTreeX1=1\nAutoTreeX1=1\n"
     "AutoTreeX1=1\nAutoTreeX1=1",
     [](const Page& p) { EXPECT_EQ(p.treeTemplate.numGenerationsText, "4"); }},
    {"bad_colour_stops", "BorderWidthNumber=1\nBorderColor=white\nShadowDirection=4",
     [](const Page& p) {
         EXPECT_EQ(p.borderWidthNum, 1);
         // 1 is the reset's value; the 4 stands after the bad colour and is not reached.
         EXPECT_EQ(p.shadowDirection, 1);
     },
     true},
    {"bad_float_stops", "ObjectType=1\nRotation=12\nOpacity=half\nRotation=13",
     [](const Page& p) {
         EXPECT_EQ(p.graphicCount, 1);
         EXPECT_EQ(p.graphic(1).geometry.rotation, 12.0f);
     },
     true},
    {"bad_corner_stops", "ObjectType=1\nX1Str=0.5\nX2Str=half\nY1Str=0.5",
     [](const Page& p) {
         // The first corner was stored before "half" failed and stays. The Y1 line comes later in
         // the text, so it is never read.
         EXPECT_EQ(p.graphic(1).geometry.corners, (PageCorners{0.5, 0, 0, 0}));
     },
     true},
    {"img_ptr_strict", "ObjectType=1\nImgPtr=x1", [](const Page&) {}, true},
    {"integer_out_of_range", "ImgID=99999999999", [](const Page&) {}, true},
};

class CompositeReader : public ::testing::TestWithParam<ReaderCase>
{
};

TEST_P(CompositeReader, FollowsTheRule)
{
    const ReadResult r = readText(GetParam().text);
    EXPECT_EQ(r.outcome.stopped, GetParam().stops);
    GetParam().check(*r.page);
}

INSTANTIATE_TEST_SUITE_P(Rules, CompositeReader, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompositeLimits, SurplusRecordsAreLeftOutWithOneNotice)
{
    QByteArray text;
    // Five lists each run past their limit: 152 objects for 150, 101 slides for 100, 31 menu items
    // for 30, 66 book pages for 65 and 65 tree slots for 64. Every record carries its own number,
    // so the last one kept shows whether a surplus record's keys leaked into it: object 150 must
    // have rotation 150, not 151 or 152.
    for (int i = 1; i <= 152; ++i)
        text += "ObjectType=1\nJpgID=" + QByteArray::number(i) + "\nRotation=" +
                QByteArray::number(i) + "\n";
    for (int i = 1; i <= 101; ++i)
        text += "SSImage=s" + QByteArray::number(i) + ".png\nSSIsPano=" + QByteArray::number(i) + "\n";
    for (int i = 1; i <= 31; ++i)
        text += "MenuItem=m" + QByteArray::number(i) + "\nMenuItemType=" + QByteArray::number(i) + "\n";
    // The stated count is above both the 66 blocks given and the limit of 65, so the limit alone
    // has to hold it.
    text += "NumBKPages=70\n";
    for (int i = 1; i <= 66; ++i)
        text += "BKIDStr=" + QByteArray::number(i) + "\nBKIsPano=" + QByteArray::number(i) + "\n";
    for (int i = 1; i <= 65; ++i)
        text += "AutoTreeX1=0.5\nAutoTreeY1=" + QByteArray::number(i) + "\n";

    const ReadResult r = readText(text);
    const Page& p = *r.page;
    EXPECT_TRUE(r.outcome.surplusRecords);
    EXPECT_FALSE(r.outcome.stopped);
    EXPECT_EQ(p.graphicCount, 150);
    EXPECT_EQ(p.graphic(150).geometry.rotation, 150.0f) << "keys of a surplus record go nowhere";
    EXPECT_EQ(p.multiPage.ssCount, 100);
    EXPECT_EQ(p.multiPage.slides[100].isPano, 100);
    EXPECT_EQ(p.webPage.menuItemCount, 30);
    EXPECT_EQ(p.webPage.menuItemTypes[30], 30);
    EXPECT_EQ(p.multiPage.bookPageCount, 65);
    EXPECT_EQ(p.multiPage.bookPages[65].BKisPano, 65);
    EXPECT_EQ(p.multiPage.bookPages[66], TBookPageRec{});
    EXPECT_EQ(p.treeTemplate.autoTreeReadCount, 64);
    EXPECT_EQ(p.treeTemplate.treeTemplateY1[64], 64.0f);
    EXPECT_EQ(p.treeTemplate.numGenerationsText, "")
        << "64 slots leave the generations field as it was";
}

TEST_F(CompositeRoundTrip, BadPictureSlotsGetAFreeSlotWithTheirPictureMissing)
{
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. The
    // files in slots 1 and 2 have to vanish later, and the one in slot 3 has to stay.
    for (int id : {1, 2, 3})
        QFile(folder.path() + QString("imgJPG_%1.png").arg(id)).open(QIODevice::WriteOnly);
    auto page = std::make_unique<Page>();
    ResetPageSettings(*page);
    ReadCompositeText(*page,
                      SplitCompositeText("ObjectType=1\nJpgID=3\nSavedImageID=3\n"
                                         "ObjectType=1\nJpgID=3\nSavedImageID=3\n"
                                         "ObjectType=1\nJpgID=0\nSavedImageID=900\n"
                                         "ObjectType=1\nJpgID=-987654\nSavedImageID=1\n"),
                      &folder);
    // Object 1 keeps slot 3. Object 2 repeats it and gets the lowest free slot, 1; the invalid 0
    // and -987654 get 2 and 4. The old files in slots 1 and 2 are removed, or these objects would
    // show pictures that are not theirs.
    EXPECT_EQ(page->graphic(1).pictureSlot, 3);
    EXPECT_EQ(page->graphic(2).pictureSlot, 1);
    EXPECT_EQ(page->graphic(3).pictureSlot, 2);
    EXPECT_EQ(page->graphic(4).pictureSlot, 4);
    // Valid numbers are claimed across all objects before free ones are handed out. Object 4
    // rightly names 1, so object 2, which repeats 3, gets 2 and not 1, and the 900 of object 3
    // becomes 4.
    EXPECT_EQ(page->graphic(2).savedImageID, 2);
    EXPECT_EQ(page->graphic(3).savedImageID, 4);
    EXPECT_EQ(page->graphic(4).savedImageID, 1);
    EXPECT_TRUE(QFile::exists(folder.path() + "imgJPG_3.png"));
    EXPECT_FALSE(QFile::exists(folder.path() + "imgJPG_1.png"));
    EXPECT_FALSE(QFile::exists(folder.path() + "imgJPG_2.png"));
}

TEST_F(CompositeRoundTrip, ReaderMessages)
{
    // Each expected message has to be registered before the call that shows it. The folder holds
    // no settings file yet, so the first read reports it missing.
    t.prompter.expectMessage(kCompositeMissingMessage);
    ReadCompositeFile(t.app().doc, t.app().paths, t.app().prompter);

    QFile file(folder.path() + kCompositeFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "Color=red" stops the reader after the ratio and the start of an object, so both of those
    // have to be kept although the read ends in an error message.
    file.write("PHRatio=0\nObjectType=1\nColor=red\n");
    // Closing writes out the buffered bytes; ReadCompositeFile opens the file by its path and
    // could otherwise find it empty.
    file.close();
    t.prompter.expectMessage(kCompositeReadErrorMessage);
    ReadCompositeFile(t.app().doc, t.app().paths, t.app().prompter);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(t.app().page.graphicCount, 1);
    EXPECT_EQ(GetPhotoHolderRatio(t.app().paths), 0.0f) << "the photo ratio is saved whatever it is";
}

TEST(CompositeFile, BooleansAndEncoding)
{
    EXPECT_EQ(BoolToText(true), "TRUE");
    EXPECT_EQ(BoolToText(false), "FALSE");
    EXPECT_EQ(EncodeTextValue("a=b\r\n%"), "a%3Db%0D%0A%25");
    // Hex digits are accepted in either case, so "%3d" becomes "=". A '%' not followed by two hex
    // digits stays as it is, which keeps "%zz" and the final "%". With "%25" giving one more '%',
    // the end reads "%%zz%".
    EXPECT_EQ(DecodeTextValue("a%3db%0D%0A%25%zz%"), "a=b\r\n%%zz%");
}

}  // namespace

namespace {

// The settings text of the filled page, compared with the reviewed copy in tests/data.
// KOLVANE_UPDATE_GOLDEN=1 rewrites the copy (for a reviewed change of the format only).
TEST(CompositeGolden, FullPageMatchesTheReviewedFile)
{
    QLocale::setDefault(QLocale::c());  // the reviewed file has decimal points
    QTemporaryDir dir;
    const WorkingFolder folder(dir.path());
    auto page = std::make_unique<Page>();
    FillEveryField(*page);
    WritePageFiles(*page, folder.path());
    QByteArray bytes;
    for (const QString& line : ComposeCompositeFile(*page, folder).lines)
        bytes += line.toUtf8() + '\n';

    const QString golden = QStringLiteral(KOLVANE_TEST_DATA_DIR "/pagefile/full-page/Composite.spc");
    if (qEnvironmentVariableIntValue("KOLVANE_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(golden).path());
        // The block's end closes this file, so the new copy is on disk before it is opened for
        // reading below. A run that rewrites the copy thus compares the text with what it has just
        // written.
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(in.readAll()));
}

}  // namespace

namespace {

// The settings text a kept page file holds: the file itself, or a page file's packed
// "Composite.spc".
QByteArray keptSettingsText(const QString& path)
{
    // An empty result stands for a file that cannot be opened as well as for a page file without
    // settings text; the caller asserts that it is not empty. The entry's offset counts from the
    // start of the page file, so its bytes are read straight from this handle.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (!path.endsWith(QLatin1String(".kvp")))
        return file.readAll();
    const PageFileContents contents = ReadPageFileContents(path);
    for (const PackedFileEntry& entry : contents.entries)
        if (entry.name == QLatin1String(kCompositeFileName) && file.seek(entry.offset))
            return file.read(entry.size);
    return {};
}

// The settings text read into a fresh page and written again, beside the files it names.
QByteArray writtenBack(const QByteArray& text, const WorkingFolder& folder)
{
    auto page = std::make_unique<Page>();
    ResetPageSettings(*page);
    const CompositeReadOutcome outcome = ReadCompositeText(*page, SplitCompositeText(text));
    EXPECT_FALSE(outcome.stopped) << outcome.stoppedAtLine;
    // Makes the files the page names, as the kept text comes without them. Composing would
    // otherwise drop the slides and the result would differ from what was read.
    WritePageFiles(*page, folder.path());
    QByteArray bytes;
    for (const QString& line : ComposeCompositeFile(*page, folder).lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

// Every page file kept under tests/data is written back byte for byte as it was read. A
// fuzzing seed that holds a few keys only is written whole, and that whole text then comes
// back byte for byte.
TEST(CompositeGolden, EveryKeptPageFileIsWrittenBackAsItWasRead)
{
    QLocale::setDefault(QLocale::c());
    // whole marks a file that has to come back from the first write as it stands. For the others
    // that write fills in the keys they lack, so only the second write is compared, with the
    // first.
    struct Case { const char* file; bool whole; };
    const Case cases[] = {
        {"pagefile/full-page/Composite.spc", true},
        {"pagefile/seeds/full-page.kvp", true},
        {"pagefile/seeds/small-page.kvp", false},
        {"pagefile/seeds/one-object.spc", false},
    };
    const QDir data(QStringLiteral(KOLVANE_TEST_DATA_DIR));
    QStringList listed;
    for (const Case& c : cases) {
        listed << QString::fromLatin1(c.file);
        const QByteArray kept = keptSettingsText(data.filePath(QString::fromLatin1(c.file)));
        ASSERT_FALSE(kept.isEmpty()) << c.file;
        QTemporaryDir dir;
        const WorkingFolder folder(dir.path());
        const QByteArray once = writtenBack(kept, folder);
        // The leading line break makes the search match a key at the start of a line and not the
        // same letters inside a value.
        if (c.whole && !kept.contains("\nObj3DType=")) {
            // A file from before the added keys comes back as it was, plus those keys.
            EXPECT_EQ(withoutAddedKeys(once).toStdString(), kept.toStdString()) << c.file;
            EXPECT_NE(once, kept) << c.file;
        } else if (c.whole) {
            EXPECT_EQ(once.toStdString(), kept.toStdString()) << c.file;
        }
        // Holds for every case: once written in full, reading and writing the text again must
        // change nothing.
        EXPECT_EQ(writtenBack(once, folder).toStdString(), once.toStdString()) << c.file;
    }
    // A page file added to tests/data is added to the table too.
    QStringList found;
    QDirIterator it(data.path(), {"*.kvp", "*.spc"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << data.relativeFilePath(it.next());
    // The directory iterator promises no order, so both lists are sorted before they are compared.
    // Paths are taken relative to the data folder to match the table's entries, and a table entry
    // without its file fails earlier, at the check for empty text.
    found.sort();
    listed.sort();
    EXPECT_EQ(found, listed);
}

}  // namespace
