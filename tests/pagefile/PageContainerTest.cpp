/*
 * Checks the page file container, a header of "name,size;" entries closed by a bar and followed by
 * the files' bytes end to end. The tests follow a page's files through the whole path: listing
 * them from the page's fields, packing them, reading the header back and unpacking into the
 * working folder. Others feed in malformed headers, links and names the header cannot hold, and
 * check that a refusal leaves the existing files as they were. Files are written and read here
 * with small helpers of their own, so the container code is not used to check itself.
 */
#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "pagefile/PageContainer.h"
#include "support/TestApp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;

namespace {

// Byte i is seed + 7 * i, cut to 8 bits: from 'a' (97) come 97, 104, 111. As 7 is odd, the pattern
// repeats only after 256 bytes, so content shifted by a few bytes no longer matches.
QByteArray fill(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

// A failed ASSERT leaves only this helper, not the test that called it; the test runs on with the
// failure recorded.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so an empty result alone does not prove that the
// file exists.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are included so that a stray dot file or a dangling link cannot go
// unnoticed. The list is sorted by name, which lets tests compare it with a fixed list.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Every file and folder under `root`, as paths relative to it.
QStringList treeOf(const QString& root)
{
    QStringList all;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order, so two snapshots can be compared only after sorting.
    all.sort();
    return all;
}

// The members are initialised in the order they are declared, and both folder and page are taken
// from t, so t has to stay first.
struct Fixture : ::testing::Test
{
    TestApp t;
    WorkingFolder folder{t.app().paths.tempFilesDir};
    Page& page = t.app().page;

    void SetUp() override { ASSERT_TRUE(folder.ensureExists()); }
    // The name is joined on directly, so this relies on folder.path() ending in a separator.
    QString work(const QString& name) const { return folder.path() + name; }
    void put(const QString& name, qsizetype size = 3) { writeBytes(work(name), fill(size, 'a')); }
    int addObject(int pictureSlot, LinkType linkType = LinkType::None, const QString& link = {},
                  const QString& popup = {})
    {
        // Objects are numbered from 1, so the raised count is also the new object's index.
        const int i = ++page.graphicCount;
        page.graphic(i).pictureSlot = pictureSlot;
        page.graphic(i).savedImageID = pictureSlot;
        page.graphic(i).link.type = linkType;
        page.graphic(i).link.target = link;
        page.graphic(i).link.popupText = popup;
        return i;
    }
    QStringList listedNames()
    {
        // The list starts with an old entry to show that ListPageFiles replaces what it is given.
        // Were the entry kept, the check below would fail, as it does not start with the folder's
        // path.
        QStringList list{"left over"};
        ListPageFiles(page, folder, list);
        QStringList names;
        for (const QString& path : list) {
            EXPECT_TRUE(path.startsWith(folder.path())) << path.toStdString();
            names << QFileInfo(path).fileName();
        }
        return names;
    }
};

using PageFileList = Fixture;

TEST_F(PageFileList, FollowsThePageOrderAndLeavesOutWhatIsMissing)
{
    // The last six names exist on disk but are expected nowhere in the list: being in the working
    // folder is not enough to be packed. There is no smlJPG_2.png, so object 2 gives only its
    // imgJPG file.
    for (const char* name :
         {"imgJPG_4.png", "smlJPG_4.png", "imgJPG_2.png", "Composite.spc", "_img_00.png",
          "TemplateTutorial.txt", "audio.mp3", "text12.txt", "PH-5.png", "pop.txt", "GM-1.png",
          "doc.pdf", "song.mp3", "HTMLText3.txt", "MP-9.png", "SSImage77.png", "SSImage12.png",
          "BKBGImage-1.jpg", "BKImage-1.jpg", "page1.mp3", "CurrentPaper.jpg", "BKMatchBG.jpg",
          "savedImg_4.png", "lastJPG_4.png", "savedOriginal_2.png", "storedImg_1.png",
          "Print.jpg", "MaskBMP.jpg"})
        put(name);
    addObject(4, LinkType::PopupText, "text12.txt");
    addObject(2, LinkType::PopupPhoto, "PH-5.png", "pop.txt");
    addObject(7, LinkType::GraphicMessage, "GM-1.png");  // no picture files of its own
    addObject(8, LinkType::Pdf, "doc.pdf");
    addObject(9, LinkType::Audio, "song.mp3");
    addObject(10, LinkType::HtmlCode, "HTMLText3.txt");
    addObject(11, LinkType::SlideshowControl, "https://example.org/x");  // a web address names no file
    addObject(12, LinkType::Audio, "../../outside.mp3");      // nor does a path out of the folder
    addObject(13, LinkType::ActionPage, "imgJPG_4.png");           // a kind without a link file
    PageWebSettings& web = page.webPage;
    web.menuItemCount = 3;
    // Menu items count from 1, so the leading 0 only fills the unused place. Items 1 and 3 are of
    // type 2, whose link is a file to pack, but the link of item 3 is empty and names none.
    web.menuItemTypes = {0, 2, 1, 2};
    web.menuItemLinks[1] = "MP-9.png";
    web.menuItemLinks[2] = "SSImage77.png";  // a page link: not packed
    web.menuItemLinks[3] = "";
    PageProjectSettings& m = page.multiPage;
    m.ssCount = 3;
    m.slides[1].image = "SSImage77.png";
    m.slides[2].image = "SSImage55.png";  // missing
    m.slides[3].image = "SSImage12.png";
    m.bookPageCount = 1;
    m.bookPages[1].BKBGFileSpec = "BKBGImage-1.jpg";
    m.bookPages[1].BKimageFileSpec = "BKImage-1.jpg";
    m.bookPages[1].BKPageAudioLink = "page1.mp3";

    // The order is each object's pictures, the fixed files, the link files by object, the menu,
    // the slides and the book files last. SSImage77.png is expected once though a menu item and a
    // slide both name it, and imgJPG_4.png once though object 13 also has it as its link.
    EXPECT_EQ(listedNames(),
              QStringList({"imgJPG_4.png", "smlJPG_4.png", "imgJPG_2.png", "Composite.spc",
                           "_img_00.png", "TemplateTutorial.txt", "audio.mp3", "text12.txt",
                           "PH-5.png", "pop.txt", "GM-1.png", "doc.pdf", "song.mp3",
                           "HTMLText3.txt", "MP-9.png", "SSImage77.png", "SSImage12.png",
                           "BKBGImage-1.jpg", "BKImage-1.jpg", "page1.mp3", "CurrentPaper.jpg",
                           "BKMatchBG.jpg"}));

    m.bookPageCount = 0;  // book files stay out without book pages
    EXPECT_FALSE(listedNames().contains("CurrentPaper.jpg"));
    EXPECT_FALSE(listedNames().contains("BKImage-1.jpg"));
}

TEST_F(PageFileList, EmptyPageListsTheFixedFilesThatExist)
{
    put("audio.mp3");
    put("Composite.spc");
    put("refBMP.jpg");
    QDir().mkpath(work("_img_00.png"));  // a folder is not a file
    // The order is the list's own, not the order of writing: audio.mp3 was written first and comes
    // last.
    EXPECT_EQ(listedNames(), QStringList({"Composite.spc", "refBMP.jpg", "audio.mp3"}));
}

TEST(PageFilePack, WorkedExampleByteForByte)
{
    QTemporaryDir dir;
    const QByteArray settings = fill(1234, 's');
    const QByteArray picture = fill(56789, 'p');
    writeBytes(dir.filePath("Composite.spc"), settings);
    writeBytes(dir.filePath("_img_00.png"), picture);
    const QString kvp = dir.filePath("page.kvp");

    ASSERT_TRUE(PackFiles({dir.filePath("Composite.spc"), dir.filePath("missing.png"),
                           dir.filePath("_img_00.png")},
                          kvp));

    const QByteArray bytes = readBytes(kvp);
    ASSERT_EQ(bytes.size(), 58061);
    // The entries take 13 + 1 + 4 + 1 = 19 and 11 + 1 + 5 + 1 = 18 bytes, and the bar makes 38.
    // The first file so ends at 38 + 1234 = 1272 and the second at 1272 + 56789 = 58061. The
    // missing file leaves no entry and does not fail the pack.
    EXPECT_EQ(bytes.left(38), QByteArray("Composite.spc,1234;_img_00.png,56789;|"));
    EXPECT_EQ(bytes.mid(38, 1234), settings);
    EXPECT_EQ(bytes.mid(1272), picture);

    const PageFileContents contents = ReadPageFileContents(kvp);
    ASSERT_EQ(contents.kind, PageFileContents::Kind::Valid);
    ASSERT_EQ(contents.entries.size(), 2);
    EXPECT_EQ(contents.entries[1].name, "_img_00.png");
    // Offsets count from the start of the page file, not from the bar.
    EXPECT_EQ(contents.entries[1].offset, 1272);
    EXPECT_EQ(contents.entries[1].size, 56789);
}

using PageFileRoundTrip = Fixture;

TEST_F(PageFileRoundTrip, NamesSizesAndContentComeBackExactly)
{
    QTemporaryDir source;
    const QString latin = QString::fromUtf8("caf\u00e9 \u00c5ngstr\u00f6m.txt");
    writeBytes(source.filePath(latin), "accented");
    writeBytes(source.filePath("empty.txt"), {});
    // The odd 17 bytes keep the size off any round block, so a copy made in blocks has to get a
    // short last one right.
    writeBytes(source.filePath("big.bin"), fill(3 * 1024 * 1024 + 17, 'b'));
    const QString kvp = source.filePath("page.kvp");
    ASSERT_TRUE(PackFiles({source.filePath(latin), source.filePath("empty.txt"),
                           source.filePath("big.bin"), source.filePath(latin)},
                          kvp));
    // Only the empty file's entry can match here: neighbouring bytes of the fill pattern differ by
    // 7, while ',' and '0' differ by 4.
    EXPECT_TRUE(readBytes(kvp).contains(",0;"));

    put("stranger.png");  // the old page's files go
    ASSERT_TRUE(UnpackPageFile(t.app(), kvp));

    // The accented name was packed twice but comes out as one file. This list also proves that
    // empty.txt was made, since QFileInfo gives size 0 for a missing file too.
    EXPECT_EQ(namesIn(folder.path()), QStringList({"big.bin", latin, "empty.txt"}));
    EXPECT_EQ(readBytes(work(latin)), QByteArray("accented"));
    EXPECT_EQ(QFileInfo(work("empty.txt")).size(), 0);
    EXPECT_EQ(readBytes(work("big.bin")), readBytes(source.filePath("big.bin")));
}

TEST_F(PageFileRoundTrip, NothingToPackGivesTheBarAloneAndEmptiesOnOpen)
{
    QTemporaryDir source;
    const QString kvp = source.filePath("page.kvp");
    ASSERT_TRUE(PackFiles({source.filePath("gone.png")}, kvp));
    // A header without entries is still a valid page file, and opening it clears the folder.
    EXPECT_EQ(readBytes(kvp), QByteArray("|"));
    put("stranger.png");
    ASSERT_TRUE(UnpackPageFile(t.app(), kvp));
    EXPECT_TRUE(namesIn(folder.path()).isEmpty());
}

TEST_F(PageFileRoundTrip, PackPageFileWritesTheWorkingFoldersBuildFile)
{
    put("Composite.spc", 10);
    put(kPageFileBuildName, 99);  // the previous build is replaced
    QStringList files;
    ListPageFiles(page, folder, files);
    ASSERT_TRUE(PackPageFile(folder, files));
    // The bar right after the first entry shows that the old build file, though it lies in the
    // same folder, was not packed into the new one.
    EXPECT_EQ(readBytes(work(kPageFileBuildName)).left(18), QByteArray("Composite.spc,10;|"));
}

TEST(PageFilePack, RefusesWhatTheHeaderCannotCarry)
{
    QTemporaryDir dir;
    const QString kvp = dir.filePath("page.kvp");
    writeBytes(kvp, "old");
    // The last three names hold the header's own separators: a bar would end the header early, and
    // a comma or semicolon would cut the name short.
    const char* const refused[] = {"\u65e5\u672c.txt", "a,b.txt", "a;b.txt", "a|b.txt"};
    for (const char* name : refused) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        writeBytes(path, "x");
        const Status status = PackFiles({path}, kvp);
        EXPECT_FALSE(status) << name;
        EXPECT_TRUE(status.message().contains(QString::fromUtf8(name))) << name;
        EXPECT_EQ(readBytes(kvp), QByteArray("old")) << "the old file stays";
    }
}

TEST(PageFilePack, RefusesAHeaderPastItsLimit)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 260; ++i) {  // 260 names of 250 bytes: about 65,500 header bytes
        const QString path = dir.filePath(QString("%1").arg(i, 250, 10, QChar('0')));
        writeBytes(path, {});
        files << path;
    }
    const QString kvp = dir.filePath("page.kvp");
    // With ",0;" each entry is 253 bytes, so 250 files need 63,250 bytes and 260 need 65,780, on
    // either side of 65,536. The names are padded to 250 characters to get there with few files
    // while staying under the usual 255-byte limit for a file name.
    EXPECT_TRUE(PackFiles(files.mid(0, 250), kvp));
    const Status status = PackFiles(files, kvp);
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.message().isEmpty());
}

TEST(PageFilePack, ListsOnlyRegularFiles)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("real.png"), "abc");
    ASSERT_TRUE(QFile::link(dir.filePath("real.png"), dir.filePath("link.png")));
    QDir().mkpath(dir.filePath("folder.png"));
    const QString kvp = dir.filePath("page.kvp");
    // The link is left out even though it leads to a regular file, and neither it nor the folder
    // makes the pack fail.
    ASSERT_TRUE(PackFiles({dir.filePath("link.png"), dir.filePath("folder.png"),
                           dir.filePath("real.png")},
                          kvp));
    EXPECT_EQ(readBytes(kvp), QByteArray("real.png,3;|abc"));
}

// Page files whose header would write outside the working folder, or promises what the
// file does not hold: each is reported as damaged and nothing is written or removed.
struct HostileCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest demands.
    const char* name;
    QByteArray bytes;
};

// Some cases turn on their numbers. 4294967297 is 2^32 + 1 and would shrink to a believable 1 in
// 32 bits; 2147483648 is one more than a signed 32-bit number holds. The truncated case promises 5
// + 3 = 8 bytes and has 7. The name with a NUL needs its length of 8 given, or QByteArray would
// stop at the NUL. In the last case the first entry is good, yet nothing of it may be written.
const HostileCase kHostile[] = {
    {"parent", QByteArray("../x,1;|x")},
    {"absolute", QByteArray("/tmp/x,1;|x")},
    {"subfolder", QByteArray("a/b,1;|x")},
    {"backslash", QByteArray("a\\b,1;|x")},
    {"empty_name", QByteArray(",1;|x")},
    {"dot", QByteArray(".,0;|")},
    {"dot_dot", QByteArray("..,0;|")},
    {"nul_in_name", QByteArray("a\0b,1;|x", 8)},
    {"long_name", QByteArray(256, 'n') + ",0;|"},
    {"negative_size", QByteArray("a.png,-1;|x")},
    {"huge_size", QByteArray("a.png,4294967297;|x")},
    {"size_past_32_bits", QByteArray("a.png,2147483648;|x")},
    {"size_with_blank", QByteArray("a.png, 1;|x")},
    {"size_with_sign", QByteArray("a.png,+1;|x")},
    {"size_not_a_number", QByteArray("a.png,one;|x")},
    {"empty_size", QByteArray("a.png,;|")},
    {"missing_comma", QByteArray("a.png1;|x")},
    {"missing_semicolon", QByteArray("a.png,1|x")},
    {"truncated_data", QByteArray("a.png,5;b.png,3;|abcdefg")},
    {"good_then_parent", QByteArray("ok.png,1;../../evil,1;|xy")},
};

class HostilePageFile : public ::testing::TestWithParam<HostileCase>
{
};

TEST_P(HostilePageFile, IsReportedAsDamagedAndWritesNothing)
{
    TestApp t;
    const WorkingFolder folder(t.app().paths.tempFilesDir);
    ASSERT_TRUE(folder.ensureExists());
    writeBytes(folder.path() + "keep.png", "kept");
    const QString kvp = t.root() + "/hostile.kvp";
    writeBytes(kvp, GetParam().bytes);
    // Taken after the page file itself is written, so that any later difference comes from the
    // unpacking.
    const QStringList before = treeOf(t.root());
    // Another program may own this file, so the test compares with the state before instead of
    // expecting it to be absent.
    const bool tmpXExisted = QFile::exists("/tmp/x");  // the absolute name of one case

    EXPECT_EQ(ReadPageFileContents(kvp).kind, PageFileContents::Kind::Damaged);
    t.prompter.expectAlert(PageFileProblemMessage(kDamagedPageFileMessage, kvp), "Error Alert");
    EXPECT_FALSE(UnpackPageFile(t.app(), kvp));
    EXPECT_TRUE(t.prompter.allShown());

    EXPECT_EQ(treeOf(t.root()), before);
    // The tree holds names only, so the content of the old file has to be checked on its own.
    EXPECT_EQ(readBytes(folder.path() + "keep.png"), QByteArray("kept"));
    EXPECT_EQ(QFile::exists("/tmp/x"), tmpXExisted);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePageFile, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageFileRoundTrip, NoBarMeansNoPageFileAndIsReportedAsDamaged)
{
    put("keep.png");
    const QString kvp = t.root() + "/notes.kvp";
    writeBytes(kvp, QByteArray(70000, 'z') + "|");  // the bar lies past the first 65,536 bytes
    // Reading tells this case apart from a damaged header, but the user gets the same alert for
    // both.
    EXPECT_EQ(ReadPageFileContents(kvp).kind, PageFileContents::Kind::NotAPageFile);
    t.prompter.expectAlert(PageFileProblemMessage(kDamagedPageFileMessage, kvp), "Error Alert");
    EXPECT_FALSE(UnpackPageFile(t.app(), kvp));
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(namesIn(folder.path()), QStringList({"keep.png"}));
}

TEST_F(PageFileRoundTrip, UnpackingReplacesALinkInsteadOfFollowingIt)
{
    QTemporaryDir outside;
    const QString target = outside.filePath("victim.txt");
    writeBytes(target, "safe");
    const QString kvp = t.root() + "/page.kvp";
    writeBytes(kvp, "victim.txt,4;|evil");
    const PageFileContents contents = ReadPageFileContents(kvp);
    ASSERT_EQ(contents.kind, PageFileContents::Kind::Valid);
    ASSERT_TRUE(QFile::link(target, work("victim.txt")));

    // ExtractPageFile is called directly because UnpackPageFile clears the folder's old files, and
    // the link has to be in place when the entry is written.
    ASSERT_TRUE(ExtractPageFile(kvp, contents, folder));
    EXPECT_EQ(readBytes(target), QByteArray("safe"));
    EXPECT_FALSE(QFileInfo(work("victim.txt")).isSymLink());
    EXPECT_EQ(readBytes(work("victim.txt")), QByteArray("evil"));
}

// Written over in place, a plain file of an entry's name holds exactly the entry after (a
// longer old file cut to it, a shorter one grown); a link under the name, or a file that has
// a second name, is replaced instead, so nothing outside the folder or under the other
// name changes.
TEST_F(PageFileRoundTrip, WritingOverChangesNothingButTheFilesOfTheNames)
{
    QTemporaryDir outside;
    const QString target = outside.filePath("victim.txt");
    const QString secondName = outside.filePath("second.png");
    writeBytes(target, "safe");
    const QString kvp = t.root() + "/page.kvp";
    // Five entries of 4 bytes share the 20 letters in order, so each file's expected content also
    // shows that its offset was right.
    writeBytes(kvp, "longer.png,4;shorter.png,4;linked.png,4;shared.png,4;fresh.png,4;|abcdefghijklmnopqrst");
    const PageFileContents contents = ReadPageFileContents(kvp);
    ASSERT_EQ(contents.kind, PageFileContents::Kind::Valid);
    writeBytes(work("longer.png"), "old bytes, more of them than the entry has");
    writeBytes(work("shorter.png"), "ol");
    ASSERT_TRUE(QFile::link(target, work("linked.png")));
    writeBytes(work("shared.png"), "old");
    // A hard link gives one file two names, so writing in place would change both. Such links
    // cannot cross file systems, so the temporary folder and the working folder must lie on the
    // same one.
    ASSERT_EQ(::link(QFile::encodeName(work("shared.png")).constData(), QFile::encodeName(secondName).constData()), 0);

    ASSERT_TRUE(ExtractPageFile(kvp, contents, folder, ExistingFiles::WriteOver));
    const std::pair<const char*, QByteArray> expected[] = {
        {"longer.png", "abcd"}, {"shorter.png", "efgh"}, {"linked.png", "ijkl"}, {"shared.png", "mnop"},
        {"fresh.png", "qrst"}};
    for (const auto& [name, bytes] : expected)
        EXPECT_EQ(readBytes(work(name)), bytes) << name;
    EXPECT_FALSE(QFileInfo(work("linked.png")).isSymLink());
    EXPECT_EQ(readBytes(target), QByteArray("safe"));
    EXPECT_EQ(readBytes(secondName), QByteArray("old"));
}

}  // namespace

namespace {

TEST_F(PageFileRoundTrip, SaveReportsAFileThePageFileCannotCarry)
{
    const QString name = QString::fromUtf8("\u65e5\u672c.mp3");
    put(name);
    put("_img_00.png");
    addObject(1, LinkType::Audio, name);
    const QString kvp = t.root() + "/Page.kvp";
    // One failed save shows two messages: this one names the file and the remedy, the other
    // reports that the project file was not written.
    t.prompter.expectMessage(QString("The file \"%1\" cannot be saved in a page file: it holds "
                                     "a character that a page file cannot keep. Rename it and "
                                     "link it again.")
                                 .arg(name));
    t.prompter.expectMessage("Error occurred in writing the project file @ 2; n=1");
    EXPECT_FALSE(t.app().operations.savePageFile(kvp));
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_FALSE(QFile::exists(kvp));
}

}  // namespace
