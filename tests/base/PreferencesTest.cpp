// The preference and state files of ProgramData: exact formats, round trips, and what the
// readers make of damaged lines (the entry keeps its default; nothing throws).
#include "base/Preferences.h"
#include "page/FrameStyles.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "web/MediaLinksFile.h"
#include "publish/FtpInfoFile.h"

#include "base/PrefTestFixture.h"
#include "support/TestEnvironment.h"
#include "publish/PublishSettings.h"
#include "web/WebSettings.h"

#include <QFileInfo>

using namespace kv::base;
using namespace kv::page;
using namespace kv::web;
using namespace kv::publish;

namespace {

using PrefFiles = PrefTest;

// Runs the loaders on a product folder without preference files. Three of them write a default
// file, the others leave the folder as it is, and the settings must hold the defaults either way.
TEST_F(PrefFiles, FirstStartCreatesDefaultFilesAndKeepsDefaults)
{
    LoadPreferredFonts(app.paths, app.settings.preferredFonts);
    LoadSavedColors(app.paths, app.settings.savedColors);
    LoadFrameStyles(app.paths, app.settings.frameStyle);
    LoadMediaLinks(app.web, app.paths);
    ReadFTPInfo(app.publish, app.credentials, app.paths);
    LoadPreferredFolders(app.paths, app.settings);

    // The default file keeps its own order, with Times Roman before Tahoma, while the list in
    // memory is sorted.
    EXPECT_EQ(get("PreferredFonts.txt"), "Arial\nTimes Roman\nTahoma\n");
    EXPECT_EQ(app.settings.preferredFonts, QStringList({"Arial", "Tahoma", "Times Roman"}));
    // Frame colours are stored as unsigned decimal numbers: 4294967295 is 0xFFFFFFFF, opaque
    // white. The default file has no ShadowAngle line, so the angle checked below is the setting's
    // own 0.
    EXPECT_EQ(get("FrameStyles.txt"),
              "ShadowWidth=7\nShadowDensity=150\nFrameWidth=4\nFrameColor=4294967295\n"
              "IsFrameTextured=0\nFrameTexture=\n");
    EXPECT_EQ(get("MediaLinks.txt"),
              "Facebook=\nYoutube=\nLinkedIn=\nPinterest=\nTwitter=\nInstagram=\nEmail=\n"
              "WWW=\nOther=\n");
    // These exist only once written by the program.
    EXPECT_FALSE(exists("ftpinfo.txt"));
    EXPECT_FALSE(exists("PreferredFolders.txt"));
    EXPECT_FALSE(exists("SavedColors.txt"));

    EXPECT_EQ(app.settings.frameStyle.shadowWidth, 7);
    EXPECT_EQ(app.settings.frameStyle.shadowDensity, 150);
    EXPECT_EQ(app.settings.frameStyle.shadowAngle, 0);
    EXPECT_EQ(app.settings.frameStyle.frameWidth, 4);
    EXPECT_EQ(app.settings.frameStyle.frameColor, 0xFFFFFFFFu);
    EXPECT_EQ(app.settings.frameStyle.isFrameTextured, 0);
    // The first and last of the twelve swatches; no file was read or written for them.
    EXPECT_EQ(app.settings.savedColors[0], 0xFFA52A2Au);
    EXPECT_EQ(app.settings.savedColors[11], 0xFFE0E0E0u);
    EXPECT_TRUE(app.settings.lastProjectDir.isEmpty());
    EXPECT_TRUE(app.publish.ftpHost.isEmpty());
}

// Copies a stored set of preference files into ProgramData and runs the readers over it, to show
// that files in that form are still understood.
TEST_F(PrefFiles, FolderOfAnEarlierVersionReadsWhole)
{
    const QDir old(testData("shell/prefs/old-version"));
    for (const QString& name : old.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(old.filePath(name), path(name)));
    // Taken before the loaders run, to prove later that reading an existing fonts file does not
    // rewrite it.
    const QByteArray fontsBefore = get("PreferredFonts.txt");

    ReadFTPInfo(app.publish, app.credentials, app.paths);
    LoadPreferredFonts(app.paths, app.settings.preferredFonts);
    LoadSavedColors(app.paths, app.settings.savedColors);
    LoadFrameStyles(app.paths, app.settings.frameStyle);
    LoadMediaLinks(app.web, app.paths);
    LoadPreferredFolders(app.paths, app.settings);
    GetRecentPages(app.paths, app.settings.recentPages);
    GetFavoriteFolders(app.paths, app.settings.favoriteFolders);

    EXPECT_EQ(app.settings.preferredFonts.size(), 4);
    EXPECT_EQ(get("PreferredFonts.txt"), fontsBefore);
    // The project folder is not taken from the LASTPROJECT path, which contains "PROJECTS".
    EXPECT_EQ(app.settings.preferredProjectDir, "/Users/anna/KVP");
    EXPECT_EQ(app.settings.preferredJPGDir, "");
    EXPECT_EQ(app.settings.lastOpenedImageDir, "/Users/anna/Pictures/JPGS/2019");
    EXPECT_EQ(app.settings.lastSavedImageDir, "/Users/anna/Out");
    EXPECT_EQ(app.settings.savedColors[2], 0xFFFF0000u);
    // The last swatch is checked as well, so a reader that stops before the twelfth is noticed.
    EXPECT_EQ(app.settings.savedColors[11], 0xFF0000FFu);
    EXPECT_EQ(app.settings.frameStyle.shadowAngle, 3);
    EXPECT_EQ(app.settings.frameStyle.frameTexture, "Oak.jpg");
    EXPECT_EQ(app.settings.recentPages.size(), 2);
    EXPECT_EQ(app.settings.favoriteFolders.size(), 2);
    EXPECT_EQ(app.web.mediaLinkDefaults[MediaLinkEmail], "anna@example.org");
    EXPECT_EQ(app.publish.ftpPassword, "old-ftp-pass");
    EXPECT_EQ(app.publish.programUserPassword, "annapw1");
    // Both passwords are in memory by now, but after ReadFTPInfo neither may stand in the file as
    // plain text.
    EXPECT_FALSE(get("ftpinfo.txt").contains("old-ftp-pass"));
    EXPECT_FALSE(get("ftpinfo.txt").contains("annapw1"));
    EXPECT_EQ(GetBookHolderRatio(app.paths), 1.5f);  // written under a decimal comma
    // 0.5625 is 9/16, which a float holds exactly, so plain equality is right here.
    EXPECT_EQ(GetSSHolderRatio(app.paths), 0.5625f);
}

TEST_F(PrefFiles, ExistingFilesAreNeverReplacedByDefaults)
{
    // An empty fonts file means the user removed every font: no defaults come back.
    put("PreferredFonts.txt", "");
    // A file with a single line stays that way: the missing keys get their defaults in memory, not
    // on disk.
    put("FrameStyles.txt", "ShadowWidth=3\n");
    put("MediaLinks.txt", "WWW=http://example.org\n");
    LoadPreferredFonts(app.paths, app.settings.preferredFonts);
    LoadFrameStyles(app.paths, app.settings.frameStyle);
    LoadMediaLinks(app.web, app.paths);
    EXPECT_TRUE(app.settings.preferredFonts.isEmpty());
    EXPECT_EQ(get("PreferredFonts.txt"), "");
    EXPECT_EQ(get("FrameStyles.txt"), "ShadowWidth=3\n");
    EXPECT_EQ(get("MediaLinks.txt"), "WWW=http://example.org\n");
}

TEST_F(PrefFiles, UnreadableFileKeepsDefaultsAndIsLeftAlone)
{
    // A folder where a file is expected cannot be read; start-up goes on regardless.
    for (const char* name : {"PreferredFonts.txt", "FrameStyles.txt", "SavedColors.txt",
                             "PreferredFolders.txt", "RecentPages.txt", "BkRatio.txt"})
        ASSERT_TRUE(QDir(app.paths.programDataDir).mkdir(name));
    // None of these calls may throw or stop the test, although the path exists and cannot be
    // opened as a file.
    LoadPreferredFonts(app.paths, app.settings.preferredFonts);
    LoadFrameStyles(app.paths, app.settings.frameStyle);
    LoadSavedColors(app.paths, app.settings.savedColors);
    LoadPreferredFolders(app.paths, app.settings);
    GetRecentPages(app.paths, app.settings.recentPages);
    // Unlike a missing file, an unreadable one does not bring in the default fonts; the list stays
    // empty.
    EXPECT_TRUE(app.settings.preferredFonts.isEmpty());
    EXPECT_EQ(app.settings.frameStyle.shadowWidth, 7);
    EXPECT_EQ(app.settings.savedColors[0], 0xFFA52A2Au);
    EXPECT_TRUE(app.settings.recentPages.isEmpty());
    // 0 is also what a ratio file that does not exist gives, so callers have one value for "no
    // ratio".
    EXPECT_EQ(GetBookHolderRatio(app.paths), 0.0f);
    // Still a folder, so no loader put a default file in its place.
    EXPECT_TRUE(QFileInfo(path("FrameStyles.txt")).isDir());
}

// --- Fonts ----------------------------------------------------------------------------

TEST_F(PrefFiles, FontsAreSortedWithoutDuplicatesAndWrittenInListOrder)
{
    // Mixes both line ends, an exact duplicate, a duplicate in other letter case and an empty
    // line. "arial" comes before "Arial", so that spelling is the one kept.
    put("PreferredFonts.txt", "Verdana\r\narial\nArial\nCourier New\n\nVerdana\n");
    LoadPreferredFonts(app.paths, app.settings.preferredFonts);
    // Letter case does not order or tell families apart; the first spelling stays. An
    // empty line is a (nameless) entry and survives the round trip.
    EXPECT_EQ(app.settings.preferredFonts, QStringList({"", "arial", "Courier New", "Verdana"}));
    ASSERT_TRUE(WritePreferredFontsFile(app.paths, app.settings.preferredFonts));
    // The leading line break is the nameless entry, which sorts first.
    EXPECT_EQ(get("PreferredFonts.txt"), "\narial\nCourier New\nVerdana\n");
}

// --- Remembered folders ---------------------------------------------------------------

TEST_F(PrefFiles, FoldersRoundTripInTheirExactFormat)
{
    // A reference, so the reset further down clears the fixture's own settings, not a copy.
    KVGlobals& s = app.settings;
    s.preferredProjectDir = "/p/Projects";
    s.preferredJPGDir = "";
    s.preferredPNGDir = "/p/png";
    // The paths contain key words and "=" on purpose: a reader that searched for "PROJECTS" or
    // "JPGS=" anywhere in the line would fill the wrong folder.
    s.lastProjectDir = "/home/u/PROJECTS/JPGS=old";
    s.lastOpenedImageDir = "/photos/JPGS/2019";
    s.lastSavedImageDir = "/out/PNGS";
    s.lastSavedHTMLDir = "/web/a=b";
    ASSERT_TRUE(WritePreferredFoldersFile(app.paths, app.settings));
    // The one last-saved image folder is written twice, under the JPG and the PNG key, so both
    // lines carry "/out/PNGS".
    EXPECT_EQ(get("PreferredFolders.txt"),
              "PROJECTS=/p/Projects\nJPGS=\nPNGS=/p/png\nLASTPROJECT=/home/u/PROJECTS/JPGS=old\n"
              "LASTOPENEDIMAGE=/photos/JPGS/2019\nLASTSAVEDJPGDIR=/out/PNGS\n"
              "LASTSAVEDPNGDIR=/out/PNGS\nLASTSAVEDHTMLDIR=/web/a=b\n");

    // Must be a copy: `s` is emptied on the next line and would take a reference with it.
    const KVGlobals written = s;
    s = KVGlobals();
    LoadPreferredFolders(app.paths, app.settings);
    EXPECT_EQ(s.preferredProjectDir, written.preferredProjectDir);
    EXPECT_EQ(s.preferredJPGDir, written.preferredJPGDir);
    EXPECT_EQ(s.preferredPNGDir, written.preferredPNGDir);
    EXPECT_EQ(s.lastProjectDir, written.lastProjectDir);
    EXPECT_EQ(s.lastOpenedImageDir, written.lastOpenedImageDir);
    EXPECT_EQ(s.lastSavedImageDir, written.lastSavedImageDir);
    EXPECT_EQ(s.lastSavedHTMLDir, written.lastSavedHTMLDir);
}

// One text for PreferredFolders.txt and the four folders expected after reading it. An empty
// expectation means that the setting stays or becomes empty.
struct FolderCase {
    // Parameterised tests show the case by its name.
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
    // Also used as the test's name, so it may hold only letters, digits and underscores, and must
    // be unique in the table.
    const char* name;
    const char* file;
    const char* projects;     // preferredProjectDir
    const char* jpgs;         // preferredJPGDir
    const char* lastProject;  // lastProjectDir
    const char* lastSaved;    // lastSavedImageDir
};
// The part before the first "=" has to match a key exactly: "PROJECTS =/a" sets nothing, while
// "PROJECTS=/a=b=c" gives "/a=b=c". The JPG and PNG lines feed the same setting, so "/j" followed
// by "/p" leaves "/p". The long path shows that a value is not cut at a fixed length.
const FolderCase kFolderCases[] = {
    {"key_word_inside_a_path_sets_nothing_else", "LASTPROJECT=/u/PROJECTS/x\nLASTSAVEDJPGDIR=/JPGS\n",
     "", "", "/u/PROJECTS/x", "/JPGS"},
    {"line_without_equals_is_skipped", "PROJECTS\nJPGS /a\n", "", "", "", ""},
    {"key_letter_case_counts", "projects=/a\nLastProject=/b\n", "", "", "", ""},
    {"key_with_blank_is_another_key", "PROJECTS =/a\n", "", "", "", ""},
    {"value_keeps_later_equals_signs", "PROJECTS=/a=b=c\n", "/a=b=c", "", "", ""},
    {"png_line_after_jpg_line_wins", "LASTSAVEDJPGDIR=/j\nLASTSAVEDPNGDIR=/p\n", "", "", "", "/p"},
    {"windows_line_ends", "PROJECTS=/a\r\nJPGS=/b\r\n", "/a", "/b", "", ""},
    {"empty_value_empties", "PROJECTS=\n", "", "", "", ""},
    {"long_path_kept_whole",
     "LASTPROJECT=/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/end\n",
     "", "",
     "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/end",
     ""},
    {"unknown_keys_and_blank_lines_ignored", "\nFOO=/x\n=/y\nJPGS=/j\n", "", "/j", "", ""},
};

// Joins the product folder fixture with the table parameter; each case gets a fresh folder and
// fresh settings, so no row can influence another.
class PrefFolderLines : public PrefTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(PrefFolderLines, ReadAsExpected)
{
    const FolderCase& c = GetParam();
    // The file has to be in place before the load, because the settings are filled from it only
    // then.
    put("PreferredFolders.txt", c.file);
    LoadPreferredFolders(app.paths, app.settings);
    EXPECT_EQ(app.settings.preferredProjectDir, QString::fromUtf8(c.projects));
    EXPECT_EQ(app.settings.preferredJPGDir, QString::fromUtf8(c.jpgs));
    EXPECT_EQ(app.settings.lastProjectDir, QString::fromUtf8(c.lastProject));
    EXPECT_EQ(app.settings.lastSavedImageDir, QString::fromUtf8(c.lastSaved));
}
// The lambda names each test after its row, so a failure shows the case and not just an index.
INSTANTIATE_TEST_SUITE_P(Pref, PrefFolderLines, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Saved colours --------------------------------------------------------------------

TEST_F(PrefFiles, SavedColorsRoundTripInTheirExactFormat)
{
    // Gives each swatch its own value, 4278190080 + i, so that two swapped lines would be noticed.
    for (int i = 0; i < 12; ++i)
        app.settings.savedColors[i] = 0xFF000000u + QRgb(i);
    // The two ends of the range: 4294967295 does not fit a signed int, and 0 must be kept as a
    // colour and not taken for "unset".
    app.settings.savedColors[11] = 0xFFFFFFFFu;
    app.settings.savedColors[10] = 0;
    ASSERT_TRUE(WriteSavedColorsFile(app.paths, app.settings.savedColors));
    // The key ends in a hexadecimal digit counted from 1, so index 9 is ColorA and index 11 is
    // ColorC.
    EXPECT_EQ(get("SavedColors.txt"),
              "Color1=4278190080\nColor2=4278190081\nColor3=4278190082\nColor4=4278190083\n"
              "Color5=4278190084\nColor6=4278190085\nColor7=4278190086\nColor8=4278190087\n"
              "Color9=4278190088\nColorA=4278190089\nColorB=0\nColorC=4294967295\n");
    const auto written = app.settings.savedColors;
    // Cleared first, so that equal colours afterwards can only have come from the file.
    app.settings.savedColors = {};
    LoadSavedColors(app.paths, app.settings.savedColors);
    EXPECT_EQ(app.settings.savedColors, written);
}

// One line for the first swatch and the colour expected from it; the test adds a second, valid
// line itself.
struct ColorCase {
    // Parameterised tests show the case by its name.
    friend void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* line;
    QRgb swatch1;  // the first swatch after reading (brown when the line is refused)
};
// The default of the first swatch. A row that expects it says that the line was refused.
constexpr QRgb kBrown = 0xFFA52A2A;
// Values are unsigned decimal numbers of 32 bits: 4278190335 is 0xFF0000FF, and 4294967296 is the
// first number too large. Blanks around the number are allowed, but the key must match exactly,
// letter case included.
const ColorCase kColorCases[] = {
    {"plain", "Color1=4278190335", 0xFF0000FF},
    {"blanks_around_value", "Color1= 4278190335 ", 0xFF0000FF},
    {"zero", "Color1=0", 0},
    {"not_a_number", "Color1=red", kBrown},
    {"empty_value", "Color1=", kBrown},
    {"hexadecimal", "Color1=FF0000FF", kBrown},
    {"negative", "Color1=-1", kBrown},
    {"beyond_32_bits", "Color1=4294967296", kBrown},
    {"fraction", "Color1=4278190335.5", kBrown},
    {"lower_case_key", "color1=4278190335", kBrown},
    {"key_inside_other_key", "XColor1=4278190335", kBrown},
    {"no_equals", "Color14278190335", kBrown},
};

// Gives each colour row its own product folder and default swatches.
class PrefColorLines : public PrefTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(PrefColorLines, ReadAsExpected)
{
    const ColorCase& c = GetParam();
    // A valid ColorB line follows the tested one, to show that reading goes on after a refused
    // line.
    put("SavedColors.txt", QByteArray(c.line) + "\nColorB=16777215\n");
    LoadSavedColors(app.paths, app.settings.savedColors);
    EXPECT_EQ(app.settings.savedColors[0], c.swatch1);
    // One bad line never spoils the others.
    EXPECT_EQ(app.settings.savedColors[10], 16777215u);
    // Color2 is not in the file, so the second swatch must still have its default.
    EXPECT_EQ(app.settings.savedColors[1], 0xFFE0E0E0u);
}
// The row's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(Pref, PrefColorLines, ::testing::ValuesIn(kColorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Frame styles ---------------------------------------------------------------------

TEST_F(PrefFiles, SaveFrameStyleWritesSevenLinesThatReadBack)
{
    // A known file to compare with, so that a save that should not happen can be seen.
    put("FrameStyles.txt", "ShadowWidth=1\n");
    // The style saved is the selected object's, its shadow as the shadow bars show it.
    app.view.shadowControls.width = 12;
    app.view.shadowControls.density = 90;
    // The object is filled in while the page still counts no graphics, so the first save has a
    // style at hand and must refuse only because nothing is selected.
    TCollageGraphic& g = app.page.graphic(1);
    g.frame.sizeStep = 20;
    g.frame.color = 0xFF336699;
    g.frame.isTextured = 1;
    g.frame.textureStr = "/tex/Wood=Oak.jpg";
    app.page.shadowDirection = 3;

    // Nothing is selected: nothing is saved.
    EXPECT_FALSE(SaveFrameStyle(app));
    EXPECT_EQ(get("FrameStyles.txt"), "ShadowWidth=1\n");
    // Still 0, not the page's 3: a refused save leaves the settings alone as well as the file.
    EXPECT_EQ(app.settings.frameStyle.shadowAngle, 0);

    // Both are needed for a selection: the page has one graphic, and that graphic is the current
    // one.
    app.page.graphicCount = 1;
    app.page.currentGraphic = 1;
    ASSERT_TRUE(SaveFrameStyle(app));
    // The shadow width and density come from the shadow controls, the angle from the page and the
    // rest from the object's frame. FrameColor is 0xFF336699 as a decimal number: 4278190080 +
    // 3368601 = 4281558681.
    EXPECT_EQ(get("FrameStyles.txt"),
              "ShadowWidth=12\nShadowDensity=90\nShadowAngle=3\nFrameWidth=20\n"
              "FrameColor=4281558681\nIsFrameTextured=1\nFrameTexture=/tex/Wood=Oak.jpg\n");

    // A copy taken before the settings are reset, since the values loaded next are compared with
    // it.
    const KVGlobals saved = app.settings;
    app.settings = KVGlobals();
    LoadFrameStyles(app.paths, app.settings.frameStyle);
    EXPECT_EQ(app.settings.frameStyle.shadowWidth, saved.frameStyle.shadowWidth);
    EXPECT_EQ(app.settings.frameStyle.shadowDensity, saved.frameStyle.shadowDensity);
    EXPECT_EQ(app.settings.frameStyle.shadowAngle, 3);
    EXPECT_EQ(app.settings.frameStyle.frameWidth, saved.frameStyle.frameWidth);
    EXPECT_EQ(app.settings.frameStyle.frameColor, saved.frameStyle.frameColor);
    EXPECT_EQ(app.settings.frameStyle.isFrameTextured, 1);
    EXPECT_EQ(app.settings.frameStyle.frameTexture, saved.frameStyle.frameTexture);

    // A frame size field that holds no whole number leaves the file as it was.
    app.view.canvas.live.frameSizeText = "4.5";
    // Changed so that a wrongly made write would show: the file would then hold 4278190080 instead
    // of the old colour.
    g.frame.color = 0xFF000000;
    EXPECT_FALSE(SaveFrameStyle(app));
    EXPECT_TRUE(get("FrameStyles.txt").contains("FrameColor=4281558681"));
}

// One text for FrameStyles.txt and the whole style expected after reading it, including the values
// that the text does not touch.
struct FrameCase {
    // Parameterised tests show the case by its name.
    friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* file;
    int shadowWidth, shadowDensity, shadowAngle, frameWidth;
    // The expected colour as ARGB, while the file holds the same number in decimal.
    QRgb frameColor;
    int textured;
    const char* texture;
};
// Rows that expect 7, 150, 0, 4, white, 0 and no texture expect the plain defaults. The ends of
// the ranges are tested from both sides: width 20 is accepted and 21 refused, angle 4 accepted and
// 5 refused, density 0 accepted and -1 refused. A refused value keeps its default and does not
// move to the nearest limit. Numbers may not have blanks in the key, but a texture keeps the
// blanks around its name.
const FrameCase kFrameCases[] = {
    {"angle_line_read", "ShadowAngle=3\n", 7, 150, 3, 4, 0xFFFFFFFF, 0, ""},
    {"no_angle_line_keeps_zero", "ShadowWidth=2\n", 2, 150, 0, 4, 0xFFFFFFFF, 0, ""},
    {"not_numbers_keep_defaults",
     "ShadowWidth=wide\nShadowDensity=\nShadowAngle=north\nFrameWidth=4.5\nFrameColor=white\n"
     "IsFrameTextured=yes\n",
     7, 150, 0, 4, 0xFFFFFFFF, 0, ""},
    {"out_of_range_keeps_defaults",
     "ShadowWidth=21\nShadowDensity=-1\nShadowAngle=5\nFrameWidth=99999999999\n"
     "FrameColor=4294967296\nIsFrameTextured=2\n",
     7, 150, 0, 4, 0xFFFFFFFF, 0, ""},
    {"range_ends_accepted",
     "ShadowWidth=20\nShadowDensity=0\nShadowAngle=4\nFrameWidth=0\nFrameColor=0\nIsFrameTextured=1\n",
     20, 0, 4, 0, 0, 1, ""},
    {"texture_keeps_equals_and_blanks", "FrameTexture= a=b.png \n", 7, 150, 0, 4, 0xFFFFFFFF, 0,
     " a=b.png "},
    {"lines_without_equals_and_odd_keys_skipped",
     "ShadowWidth 3\nshadowwidth=3\nShadowWidth =3\nBorder=1\n", 7, 150, 0, 4, 0xFFFFFFFF, 0, ""},
    {"windows_line_ends", "ShadowWidth=5\r\nFrameTexture=t.jpg\r\n", 5, 150, 0, 4, 0xFFFFFFFF, 0,
     "t.jpg"},
};

// Starts each frame row from the default style, which the expected values rely on.
class PrefFrameLines : public PrefTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PrefFrameLines, ReadAsExpected)
{
    const FrameCase& c = GetParam();
    // Written before the load; with a file present, LoadFrameStyles does not create the default
    // one.
    put("FrameStyles.txt", c.file);
    LoadFrameStyles(app.paths, app.settings.frameStyle);
    EXPECT_EQ(app.settings.frameStyle.shadowWidth, c.shadowWidth);
    EXPECT_EQ(app.settings.frameStyle.shadowDensity, c.shadowDensity);
    EXPECT_EQ(app.settings.frameStyle.shadowAngle, c.shadowAngle);
    EXPECT_EQ(app.settings.frameStyle.frameWidth, c.frameWidth);
    EXPECT_EQ(app.settings.frameStyle.frameColor, c.frameColor);
    EXPECT_EQ(app.settings.frameStyle.isFrameTextured, c.textured);
    // Compared with its blanks, since the texture is the one value here that must not be trimmed.
    EXPECT_EQ(app.settings.frameStyle.frameTexture, QString::fromUtf8(c.texture));
}
// Test names again come from the rows.
INSTANTIATE_TEST_SUITE_P(Pref, PrefFrameLines, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Recent pages and favourite folders -----------------------------------------------

QStringList numberedPages(int n)
{
    // Gives "/pages/p1.kvp" to "/pages/pn.kvp", p1 being the top of the list; n = 0 gives an empty
    // list.
    QStringList pages;
    for (int i = 1; i <= n; ++i)
        pages << QStringLiteral("/pages/p%1.kvp").arg(i);
    return pages;
}

// The exact bytes expected of a list file: UTF-8 with a single line feed after each entry, the
// last one included.
QByteArray linesOf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

TEST_F(PrefFiles, AddRecentPageMovesAListedPageToTheTop)
{
    // Only the file is filled; the list in memory is still empty. The four other pages can survive
    // the call only if AddRecentPage reads the file first.
    put("RecentPages.txt", linesOf(numberedPages(5)));
    ASSERT_TRUE(AddRecentPage(app.paths, app.settings.recentPages, "/pages/p3.kvp"));
    // p3 moves to the top and is not listed twice; the others keep their order.
    const QStringList want = {"/pages/p3.kvp", "/pages/p1.kvp", "/pages/p2.kvp", "/pages/p4.kvp",
                              "/pages/p5.kvp"};
    EXPECT_EQ(get("RecentPages.txt"), linesOf(want));
    GetRecentPages(app.paths, app.settings.recentPages);
    EXPECT_EQ(app.settings.recentPages, want);
}

TEST_F(PrefFiles, AddRecentPageKeepsTheNewestFifteen)
{
    // The list is full with 15 entries, so the new page has to push one out.
    put("RecentPages.txt", linesOf(numberedPages(15)));
    ASSERT_TRUE(AddRecentPage(app.paths, app.settings.recentPages, "/pages/new.kvp"));
    // The new page plus p1 to p14 makes 15 again; p15, the oldest, is dropped.
    QStringList want = numberedPages(14);
    want.prepend("/pages/new.kvp");
    EXPECT_EQ(get("RecentPages.txt"), linesOf(want));

    // A path that differs only in letter case is another page.
    ASSERT_TRUE(AddRecentPage(app.paths, app.settings.recentPages, "/pages/NEW.kvp"));
    GetRecentPages(app.paths, app.settings.recentPages);
    // Checked with ASSERT because the next line looks at the first two entries. Both spellings are
    // present, and p14 has been pushed out in turn.
    ASSERT_EQ(app.settings.recentPages.size(), 15);
    EXPECT_EQ(app.settings.recentPages.mid(0, 2), QStringList({"/pages/NEW.kvp", "/pages/new.kvp"}));
}

TEST_F(PrefFiles, RecentPagesSkipEmptyLinesAndOddLineEnds)
{
    // Three irregularities at once: a Windows line end, an empty line and a last line without a
    // line break.
    put("RecentPages.txt", "/a.kvp\r\n\n/b.kvp");
    GetRecentPages(app.paths, app.settings.recentPages);
    EXPECT_EQ(app.settings.recentPages, QStringList({"/a.kvp", "/b.kvp"}));
    ASSERT_TRUE(AddRecentPage(app.paths, app.settings.recentPages, "/c.kvp"));
    // The rewrite leaves a regular file: single line feeds, no empty line, and a line break at the
    // end.
    EXPECT_EQ(get("RecentPages.txt"), "/c.kvp\n/a.kvp\n/b.kvp\n");
}

TEST_F(PrefFiles, PruneRecentPagesDropsPagesWhoseFileIsGone)
{
    EXPECT_FALSE(PruneRecentPages(app.paths, app.settings.recentPages));  // no file: nothing to list
    // Pruning nothing must not create an empty file either.
    EXPECT_FALSE(exists("RecentPages.txt"));

    const QString kept = dir.filePath("kept.kvp");
    const QString gone = dir.filePath("gone.kvp");
    // Creates an empty file: the temporary QFile closes it at the end of the statement. Its
    // content does not matter here, only that it exists.
    QFile(kept).open(QIODevice::WriteOnly);
    put("RecentPages.txt", linesOf({gone, kept, dir.path()}));  // a folder is no page
    ASSERT_TRUE(PruneRecentPages(app.paths, app.settings.recentPages));
    // The list in memory and the file are brought to the same state; only the path of an existing
    // file stays in either.
    EXPECT_EQ(app.settings.recentPages, QStringList({kept}));
    EXPECT_EQ(get("RecentPages.txt"), linesOf({kept}));

    ClearRecentPages(app.paths, app.settings.recentPages);
    EXPECT_TRUE(app.settings.recentPages.isEmpty());
    // Clearing removes the file itself and does not leave an empty one behind.
    EXPECT_FALSE(exists("RecentPages.txt"));
}

TEST_F(PrefFiles, FavoriteFoldersRoundTripInOrder)
{
    // Out of alphabetical order on purpose, unlike the fonts, which are sorted. The "=" and the
    // non-ASCII letters must come through unchanged.
    app.settings.favoriteFolders = {"/z/photos", "/a/scans=2020", "/m/Ä ö"};
    ASSERT_TRUE(WriteFavoriteFoldersFile(app.paths, app.settings.favoriteFolders));
    app.settings.favoriteFolders.clear();
    GetFavoriteFolders(app.paths, app.settings.favoriteFolders);
    EXPECT_EQ(app.settings.favoriteFolders, QStringList({"/z/photos", "/a/scans=2020", "/m/Ä ö"}));

    // The second read replaces the earlier list and does not add to it; line ends and empty lines
    // are treated as in the recent pages file.
    put("FavoriteFolders.txt", "/one\r\n\n/two");
    GetFavoriteFolders(app.paths, app.settings.favoriteFolders);
    EXPECT_EQ(app.settings.favoriteFolders, QStringList({"/one", "/two"}));
}

// --- Holder ratios --------------------------------------------------------------------

TEST_F(PrefFiles, EveryRatioFileRoundTripsItsOwnValue)
{
    // Pairs a file name with the functions that should write and read it, so one loop can cover
    // the five ratios.
    struct Ratio {
        const char* file;
        bool (*save)(const kv::platform::ProductPaths&, float);
        float (*load)(const kv::platform::ProductPaths&);
        float value;
    };
    // The values differ from each other, so a function that uses another ratio's file gives a
    // wrong number. Thirds, ninths and 0.1 have no exact binary form and test the digits written.
    const Ratio ratios[] = {
        {"BkRatio.txt", SaveBookHolderRatio, GetBookHolderRatio, 4.0f / 3.0f},
        {"SSRatio.txt", SaveSSHolderRatio, GetSSHolderRatio, 1.5f},
        {"PhotoRatio.txt", SavePhotoHolderRatio, GetPhotoHolderRatio, 0.1f},
        {"GraphicMessageRatio.txt", SaveGraphicMessageHolderRatio, GetGraphicMessageHolderRatio,
         16.0f / 9.0f},
        {"ObjRatio.txt", SaveObjectRatio, GetObjectRatio, 0.75f},
    };
    for (const Ratio& r : ratios) {
        SCOPED_TRACE(r.file);
        // A missing file reads as 0 and is no error.
        EXPECT_EQ(r.load(app.paths), 0.0f);  // no file yet
        ASSERT_TRUE(r.save(app.paths, r.value));
    }
    // A second loop, so that the reading starts only after the five files are written. Checking
    // straight after each save would miss a later save that overwrites an earlier file.
    for (const Ratio& r : ratios) {
        SCOPED_TRACE(r.file);
        // Exact equality: the text must hold enough digits to give back the same float.
        EXPECT_EQ(r.load(app.paths), r.value);
    }
    EXPECT_EQ(get("SSRatio.txt"), "1.5\n");
    EXPECT_EQ(get("ObjRatio.txt"), "0.75\n");
}

TEST_F(PrefFiles, RatioWrittenUnderOneDecimalSeparatorReadsUnderTheOther)
{
    {
        // Lasts until the closing brace, so the last check runs under the locale the test began
        // with.
        CommaLocale comma;
        ASSERT_TRUE(SaveSSHolderRatio(app.paths, 1.5f));
        EXPECT_EQ(get("SSRatio.txt"), "1,5\n");
        // Covers the opposite direction, a file with a point read under the comma locale.
        put("BkRatio.txt", "1.25\n");
        EXPECT_EQ(GetBookHolderRatio(app.paths), 1.25f);
    }
    // The file still holds "1,5" and must give 1.5 without the comma locale.
    EXPECT_EQ(GetSSHolderRatio(app.paths), 1.5f);
}

// One text for a ratio file and the number expected from it; 0 stands for "no usable ratio".
struct RatioCase {
    // Parameterised tests show the case by its name.
    friend void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* file;
    float want;
};
// Either separator is accepted, but not both in one number: "1.234,5" gives 0. 1e300 is a valid
// double but far above the float limit of about 3.4e38, so it is refused and does not become
// infinity. An empty first line gives 0 even when a good number follows on the second.
const RatioCase kRatioCases[] = {
    {"point", "1.5\n", 1.5f},
    {"comma", "1,5\n", 1.5f},
    {"blanks_around", "  2.25 \n", 2.25f},
    {"integer", "2", 2.0f},
    {"only_first_line_counts", "0.5\n9\n", 0.5f},
    {"empty_file", "", 0.0f},
    {"empty_first_line", "\n1.5\n", 0.0f},
    {"not_a_number", "wide\n", 0.0f},
    {"two_separators", "1.234,5\n", 0.0f},
    {"negative", "-2\n", 0.0f},
    {"beyond_single_precision", "1e300\n", 0.0f},
    {"infinite", "inf\n", 0.0f},
    {"not_a_number_word", "nan\n", 0.0f},
    {"trailing_text", "1.5x\n", 0.0f},
};

// Each ratio row starts in an empty product folder, so no earlier ratio file can be read by
// mistake.
class PrefRatioLines : public PrefTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(PrefRatioLines, ReadAsExpected)
{
    // The photo ratio file stands in for the group here; the test above covers that each ratio has
    // its own file.
    put("PhotoRatio.txt", GetParam().file);
    EXPECT_EQ(GetPhotoHolderRatio(app.paths), GetParam().want);
}
// Rows are named as in the other tables, so names must stay unique among them.
INSTANTIATE_TEST_SUITE_P(Pref, PrefRatioLines, ::testing::ValuesIn(kRatioCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
