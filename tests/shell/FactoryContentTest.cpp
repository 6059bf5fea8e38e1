#include "shell/FactoryContent.h"

#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"
#include "support/ScriptedPrompter.h"
#include "support/ScriptedWindows.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::shell;

namespace {

// A fresh user over a temporary folder, with the product folders made and the resources
// folder pointing at `resources`.
struct FactoryFixture
{
    explicit FactoryFixture(const QString& resources)
        : instance(prompter, desktop, creds,
                   ProductPaths::compute(dir.path() + "/data", dir.path() + "/bin"), windows),
          app(instance.context())
    {
        windows.attach(app);
        app.paths.resourcesDir = resources;
        EXPECT_TRUE(CreateProductFolders(app.paths).isEmpty());
    }
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore creds;
    ScriptedWindows windows;
    AppInstance instance;
    AppContext& app;
};

QString fixture()
{
    return testData("shell/factory/");
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// The file names of a folder as one line, for readable failures.
std::string listing(const QString& folder)
{
    return filesIn(folder).join(' ').toStdString();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Every file of every user content folder with its bytes.
std::map<QString, QByteArray> snapshot(const ProductPaths& paths)
{
    std::map<QString, QByteArray> files;
    for (const QString& folder : paths.creationOrder())
        for (const QString& name : filesIn(folder))
            files[folder + name] = readAll(folder + name);
    return files;
}

int totalCopied(const std::vector<std::pair<QString, int>>& report)
{
    int total = 0;
    for (const auto& [name, copied] : report)
        total += copied;
    return total;
}

}  // namespace

// The fixture holds files that each loader must take, files with the wrong or upper-case
// extension that it must leave, and fixed lists with rows missing from the source.
TEST(FactoryContent, FirstStartCopiesExactlyTheFactoryFiles)
{
    FactoryFixture f(fixture());
    const auto report = CopyFactoryContent(f.app.paths, f.app.prompter);

    const ProductPaths& p = f.app.paths;
    const std::vector<std::pair<QString, std::string>> expected = {
        {p.texturesDir, "Linen.jpg Paper.jpg"},
        {p.masksDir, "Heart.jpg Oval.jpg Star.jpg"},
        {p.framesDir, "Simple.jpg"},
        {p.gridsDir, "Grid-2x2.jpg"},
        // Both pictures of one base name; the program data adds the Back and Home
        // buttons; ".PNG" is not ".png".
        {p.buttonsDir, "Back-KFT.png Home-KFT.png Next.jpg Next.png SoftBrush.jpg"},
        // Rows missing from the source are passed over and the later rows still come.
        {p.slickDir, "LineTN.jpg blank.gif jquery.min.js slick.css"},
        {p.mediaButtonsDir, "EmailBtn.png FBBtn.png"},
        {p.bookThemesDir, "Book-Plain-Page1.jpg Book-Plain-Paper.jpg"},
        {p.programDataDir, "Back-KFT.png Home-KFT.png KVPLocalHelp.txt blank.gif menu-KFT.txt"},
    };
    for (const auto& [folder, names] : expected)
        EXPECT_EQ(listing(folder), names) << folder.toStdString();

    EXPECT_EQ(readAll(p.buttonsDir + "Back-KFT.png"),
              readAll(fixture() + "ProgramData/Back-KFT.png"));
    EXPECT_EQ(readAll(p.slickDir + "LineTN.jpg"), readAll(fixture() + "Slick/LineTN.jpg"));

    const std::vector<std::pair<QString, int>> counts = {
        {"LoadTextures", 2},     {"LoadMasks", 3},      {"LoadFrames", 1},
        {"LoadGrids", 1},        {"LoadButtons", 3},    {"LoadSlick", 4},
        {"LoadMediaButtons", 2}, {"LoadBookThemes", 2}, {"LoadProgramData", 7}};
    EXPECT_EQ(report, counts);
    EXPECT_TRUE(f.prompter.log.isEmpty()) << f.prompter.log.join('\n').toStdString();
}

TEST(FactoryContent, LaterStartKeepsUserFilesAndRestoresDeletedOnes)
{
    FactoryFixture f(fixture());
    CopyFactoryContent(f.app.paths, f.app.prompter);
    const ProductPaths& p = f.app.paths;

    // Nothing changed: the next start copies nothing and touches nothing.
    const auto before = snapshot(p);
    EXPECT_EQ(totalCopied(CopyFactoryContent(f.app.paths, f.app.prompter)), 0);
    EXPECT_EQ(snapshot(p), before);

    // The user replaces one texture and one help file, and deletes a mask and a button
    // that the program data also copies.
    writeFile(p.texturesDir + "Paper.jpg", "my own paper");
    writeFile(p.programDataDir + "KVPLocalHelp.txt", "my notes");
    ASSERT_TRUE(QFile::remove(p.masksDir + "Star.jpg"));
    ASSERT_TRUE(QFile::remove(p.buttonsDir + "Home-KFT.png"));

    const auto report = CopyFactoryContent(f.app.paths, f.app.prompter);
    EXPECT_EQ(totalCopied(report), 2);
    EXPECT_EQ(readAll(p.texturesDir + "Paper.jpg"), "my own paper");
    EXPECT_EQ(readAll(p.programDataDir + "KVPLocalHelp.txt"), "my notes");
    EXPECT_EQ(readAll(p.masksDir + "Star.jpg"), readAll(fixture() + "Masks/Star.jpg"));
    EXPECT_EQ(readAll(p.buttonsDir + "Home-KFT.png"),
              readAll(fixture() + "ProgramData/Home-KFT.png"));
    EXPECT_TRUE(f.prompter.log.isEmpty());
}

TEST(FactoryContent, MissingResourcesFolderCopiesNothingAndSaysNothing)
{
    FactoryFixture f(QDir::tempPath() + "/kolvane-no-such-resources/");
    EXPECT_EQ(totalCopied(CopyFactoryContent(f.app.paths, f.app.prompter)), 0);
    EXPECT_TRUE(f.prompter.log.isEmpty());
}

// The program finds its factory content beside itself (the build tree) or, installed as
// <prefix>/bin/kolvane, in <prefix>/share/kolvane; the one beside it wins when both exist.
TEST(FactoryContent, FolderIsFoundBesideTheProgramOrInItsInstalledPlace)
{
    struct Case { const char* name; bool beside; bool installed; const char* want; };
    const Case cases[] = {
        {"build_tree", true, false, "/bin/resources/"},
        {"installed", false, true, "/share/kolvane/"},
        {"both", true, true, "/bin/resources/"},
        {"neither_names_the_one_beside", false, false, "/bin/resources/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/bin");
        if (c.beside)
            QDir().mkpath(dir.path() + "/bin/resources");
        if (c.installed)
            QDir().mkpath(dir.path() + "/share/kolvane");
        EXPECT_EQ(ProductPaths::compute(dir.path() + "/data", dir.path() + "/bin/").resourcesDir,
                  dir.path() + c.want);
    }
}

namespace {

struct FailureCase
{
    const char* name;
    QString ProductPaths::*removed;
    std::vector<const char*> messages;
};

}  // namespace

// A loader that cannot write (its folder is gone) shows its own message once; every other
// loader still fills its folder. The program data's Back and Home rows go to the buttons
// folder, so losing it stops that loader too.
TEST(FactoryContent, FailingLoaderReportsOnceAndTheOthersStillRun)
{
    namespace M = FactoryMessages;
    const FailureCase cases[] = {
        {"textures", &ProductPaths::texturesDir, {M::kTextures}},
        {"masks", &ProductPaths::masksDir, {M::kMasks}},
        {"frames", &ProductPaths::framesDir, {M::kFrames}},
        {"grids", &ProductPaths::gridsDir, {M::kGrids}},
        {"buttons", &ProductPaths::buttonsDir, {M::kButtons, M::kProgramData}},
        {"slick", &ProductPaths::slickDir, {M::kSlick}},
        {"media buttons", &ProductPaths::mediaButtonsDir, {M::kMediaButtons}},
        {"book themes", &ProductPaths::bookThemesDir, {M::kBookThemes}},
        {"program data", &ProductPaths::programDataDir, {M::kProgramData}},
    };
    FactoryFixture reference(fixture());
    CopyFactoryContent(reference.app.paths, reference.app.prompter);

    const std::vector<QString ProductPaths::*> contentFolders = {
        &ProductPaths::texturesDir,     &ProductPaths::masksDir,
        &ProductPaths::framesDir,       &ProductPaths::gridsDir,
        &ProductPaths::buttonsDir,      &ProductPaths::slickDir,
        &ProductPaths::mediaButtonsDir, &ProductPaths::bookThemesDir,
        &ProductPaths::programDataDir};

    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        FactoryFixture f(fixture());
        ASSERT_TRUE(QDir(f.app.paths.*c.removed).removeRecursively());
        for (const char* message : c.messages)
            f.prompter.expectMessage(QString::fromUtf8(message));

        CopyFactoryContent(f.app.paths, f.app.prompter);

        EXPECT_TRUE(f.prompter.allShown());
        // A stopped program-data loader leaves its own folder part filled and has not
        // reached its rows for the buttons folder.
        const bool programDataFailed = c.messages.back() == std::string_view(M::kProgramData);
        for (const auto folder : contentFolders) {
            if (folder == c.removed ||
                (programDataFailed && folder == &ProductPaths::programDataDir))
                continue;
            QStringList want = filesIn(reference.app.paths.*folder);
            if (programDataFailed && folder == &ProductPaths::buttonsDir)
                want.removeIf([](const QString& name) { return name.endsWith("-KFT.png"); });
            EXPECT_EQ(listing(f.app.paths.*folder), want.join(' ').toStdString());
        }
    }
}

namespace {

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            copyTree(entry.filePath(), to + "/" + entry.fileName());
        else
            ASSERT_TRUE(QFile::copy(entry.filePath(), to + "/" + entry.fileName()));
    }
}

}  // namespace

// A mask that cannot be read stops the masks there: those after it wait for the next start,
// the message shows once, and the folders of the later loaders are filled.
TEST(FactoryContent, UnreadableMaskStopsOnlyTheMasks)
{
    QTemporaryDir resources;
    copyTree(fixture(), resources.path());
    const QString brokenMask = resources.path() + "/Masks/Moon.jpg";  // between Heart and Oval
    ASSERT_TRUE(QFile::link(resources.path() + "/Masks/no-such-file", brokenMask));

    FactoryFixture f(resources.path() + "/");
    f.prompter.expectMessage(FactoryMessages::kMasks);
    const auto report = CopyFactoryContent(f.app.paths, f.app.prompter);
    EXPECT_TRUE(f.prompter.allShown());
    EXPECT_EQ(listing(f.app.paths.masksDir), "Heart.jpg");
    EXPECT_EQ(report[1], std::make_pair(QString("LoadMasks"), 1));
    EXPECT_EQ(listing(f.app.paths.framesDir), "Simple.jpg");
    EXPECT_EQ(listing(f.app.paths.gridsDir), "Grid-2x2.jpg");
    EXPECT_TRUE(QFileInfo::exists(f.app.paths.programDataDir + "KVPLocalHelp.txt"));

    ASSERT_TRUE(QFile::remove(brokenMask));
    CopyFactoryContent(f.app.paths, f.app.prompter);
    EXPECT_EQ(listing(f.app.paths.masksDir), "Heart.jpg Oval.jpg Star.jpg");
}

// An installed copy may hold read-only factory files; the user's copy is the user's to
// change.
TEST(FactoryContent, CopyOfReadOnlyFactoryFileIsWritable)
{
    QTemporaryDir resources;
    copyTree(fixture(), resources.path());
    const QString source = resources.path() + "/Textures/Paper.jpg";
    ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther));
    FactoryFixture f(resources.path() + "/");
    CopyFactoryContent(f.app.paths, f.app.prompter);
    EXPECT_TRUE(QFile::permissions(f.app.paths.texturesDir + "Paper.jpg") &
                QFileDevice::WriteOwner);
}

// ---- The factory content built into the resources folder ----

namespace {

QString built(const QString& relative)
{
    return builtResourcesDir() + relative;
}

const char* const kBookThemes[] = {"Album-Classic",  "Album-Leather-Gray", "Album-Leather-Vintage",
                                   "Book-Plain",     "Book-Cloth",         "Book-Flat",
                                   "Book-FullBleed", "Book-Contemporary",  "Book-Textured",
                                   "Book-Grunge",    "Spiral-Notebook",    "Spiral-Notebook-Holes"};

}  // namespace

// Everything the program reads from the user's folders by name must ship in the folder its
// loader copies from.
TEST(FactoryResources, ShipEveryFileTheProgramAsksForByName)
{
    QStringList wanted;
    for (const char* name : kSlickFiles)
        wanted << "Slick/" + QString::fromUtf8(name);
    for (const ProgramDataFile& row : kProgramDataFiles)
        wanted << "ProgramData/" + QString::fromUtf8(row.name);
    for (const char* name :
         {"OvalBevelGradient.jpg", "InnerBlackMask-Small.jpg", "InnerBlackMask-Medium.jpg",
          "InnerBlackMask-Large.jpg", "Gradient-Diagonal.jpg", "Circle.jpg", "CropCircle.jpg",
          "GradientRegular.jpg", "GradientStrong.jpg"})
        wanted << "Masks/" + QString::fromUtf8(name);
    wanted << "Textures/KVTX-GraphicPenOverlay.jpg"
           << "Textures/KVTX-PencilSketch.jpg"
           << "Buttons/SoftBrush.jpg";
    for (const char* name : {"FBBtn.png", "YTBtn.png", "TwitterBtn.png", "LinkedInBtn.png",
                             "PinterestBtn.png", "InstagramBtn.png", "WWWBtn.png", "EmailBtn.png",
                             "PinItBtn.png", "MyBtn.png", "TagRectImage.png"})
        wanted << "MediaButtons/" + QString::fromUtf8(name);
    for (const char* theme : kBookThemes)
        for (const char* part : {"-Page1.jpg", "-Page2.jpg", "-Page3.jpg", "-Paper.jpg"})
            wanted << "BookThemes/" + QString::fromUtf8(theme) + QString::fromUtf8(part);

    for (const QString& file : wanted)
        EXPECT_TRUE(QFileInfo(built(file)).isFile()) << file.toStdString();
}

// A picture reaches the user only when its loader copies its extension, and it must be
// what its extension says. The pattern libraries offer a real choice.
TEST(FactoryResources, EveryPictureReachesTheUserAndDecodes)
{
    struct Library
    {
        const char* folder;
        QStringList extensions;
        int atLeast;
    };
    const Library libraries[] = {{"Textures", {".jpg"}, 8},         {"Masks", {".jpg"}, 12},
                                 {"Frames", {".jpg"}, 8},           {"Grids", {".jpg"}, 8},
                                 {"Buttons", {".jpg", ".png"}, 12}, {"MediaButtons", {".png"}, 11},
                                 {"BookThemes", {".jpg"}, 48}};
    for (const Library& library : libraries) {
        SCOPED_TRACE(library.folder);
        const QStringList files = filesIn(built(library.folder));
        EXPECT_GE(files.size(), library.atLeast);
        for (const QString& name : files) {
            const QString ext = "." + QFileInfo(name).suffix();
            EXPECT_TRUE(library.extensions.contains(ext)) << name.toStdString();
            QImageReader reader(built(QString(library.folder) + "/" + name));
            EXPECT_EQ(reader.format(), ext == ".png" ? "png" : "jpeg") << name.toStdString();
            EXPECT_FALSE(reader.read().isNull()) << name.toStdString();
        }
    }
    // Everything in the fixed-list folders is on a list, apart from the licences.
    QStringList listed;
    for (const char* name : kSlickFiles)
        listed << QString::fromUtf8(name);
    for (const QString& name : filesIn(built("Slick")))
        EXPECT_TRUE(listed.contains(name) || name.startsWith("LICENSE")) << name.toStdString();
    listed.clear();
    for (const ProgramDataFile& row : kProgramDataFiles)
        listed << QString::fromUtf8(row.name);
    for (const QString& name : filesIn(built("ProgramData")))
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
}

// The tools read these pictures as masks and brushes, so which side is dark matters.
TEST(FactoryResources, MaskPicturesAreDarkWhereTheyRemove)
{
    struct Probe
    {
        const char* file;
        double x, y;
        bool dark;
    };
    const Probe probes[] = {
        // Inverted before use: dark inside the ellipse keeps the picture.
        {"Masks/CropCircle.jpg", 0.5, 0.5, true},
        {"Masks/CropCircle.jpg", 0.02, 0.02, false},
        {"Masks/Circle.jpg", 0.5, 0.5, true},
        {"Masks/Circle.jpg", 0.02, 0.98, false},
        {"Masks/InnerBlackMask-Large.jpg", 0.5, 0.5, true},
        {"Masks/InnerBlackMask-Large.jpg", 0.5, 0.01, false},
        // The bevel shading leaves the middle untouched.
        {"Masks/OvalBevelGradient.jpg", 0.5, 0.5, true},
        // Mask objects: white keeps the page, black removes it.
        {"Masks/Oval.jpg", 0.5, 0.5, false},
        {"Masks/Oval.jpg", 0.02, 0.02, true},
        {"Masks/Heart.jpg", 0.5, 0.5, false},
        {"Masks/Heart.jpg", 0.02, 0.98, true},
        // Grids and frames are inverted into masks: their dark lines take the colour.
        {"Grids/Grid-2x2.jpg", 0.25, 0.25, false},
        {"Grids/Grid-2x2.jpg", 0.5, 0.5, true},
        {"Frames/Frame-Simple-Square.jpg", 0.5, 0.5, false},
        {"Frames/Frame-Simple-Square.jpg", 0.01, 0.5, true},
        // The eraser erases where the brush's red is 0.
        {"Buttons/SoftBrush.jpg", 0.5, 0.5, true},
        {"Buttons/SoftBrush.jpg", 0.02, 0.02, false},
    };
    for (const Probe& probe : probes) {
        const QImage image(built(probe.file));
        ASSERT_FALSE(image.isNull()) << probe.file;
        const int red = qRed(
            image.pixel(int(probe.x * (image.width() - 1)), int(probe.y * (image.height() - 1))));
        if (probe.dark)
            EXPECT_LT(red, 40) << probe.file << " at " << probe.x << "," << probe.y;
        else
            EXPECT_GT(red, 215) << probe.file << " at " << probe.x << "," << probe.y;
    }
    // The oval bevel stretches all four of its pictures over one source rectangle.
    const QSize bevel = QImage(built("Masks/OvalBevelGradient.jpg")).size();
    for (const char* name :
         {"Masks/InnerBlackMask-Small.jpg", "Masks/InnerBlackMask-Medium.jpg",
          "Masks/InnerBlackMask-Large.jpg", "Masks/Gradient-Diagonal.jpg", "Masks/Circle.jpg"})
        EXPECT_EQ(QImage(built(name)).size(), bevel) << name;
}

TEST(FactoryResources, HelpTextHasEveryTopicTheWindowsAskFor)
{
    const QString help = QString::fromUtf8(readAll(built("ProgramData/KVPLocalHelp.txt")));
    ASSERT_FALSE(help.contains('\r'));
    const QStringList lines = help.split('\n');
    for (const char* topic :
         {"Cutouts", "Slideshows", "Building Action Pages", "Build for Local", "Mobile Redirect",
          "Fix Links", "Page Linking Rules", "Menus", "Popup Photos"}) {
        const QString name = QString::fromUtf8(topic);
        const qsizetype start = lines.indexOf("[" + name + "]");
        const qsizetype end = lines.indexOf("[" + name + ":End]");
        ASSERT_GE(start, 0) << topic;
        EXPECT_GT(end, start + 2) << topic;  // a few lines of text between
    }
}

// The tree menu is read key by key into the page's menu, which holds 30 items.
TEST(FactoryResources, TreeMenuUsesTheMenuFileKeys)
{
    const QString menu = QString::fromUtf8(readAll(built("ProgramData/menu-KFT.txt")));
    int items = 0;
    for (const QString& line : menu.split('\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf('=');
        ASSERT_GT(eq, 0) << line.toStdString();
        const QString key = line.left(eq).trimmed().toUpper();
        const QString value = line.mid(eq + 1);
        EXPECT_TRUE(QStringList({"NUMMENUITEMS", "MENUTEXTSIZE", "MENUWIDTH", "MENUITEMS",
                                 "MENUITEMTYPE", "MENUITEMLINK"})
                        .contains(key))
            << line.toStdString();
        if (key == "MENUITEMS")
            ++items;
        if (key == "MENUITEMTYPE") {
            EXPECT_TRUE(value == "0" || value == "1") << line.toStdString();
        }
        if (key == "MENUWIDTH") {
            EXPECT_TRUE(QStringList({"Narrow", "Standard", "Wide", "Extra Wide"}).contains(value));
        }
    }
    EXPECT_GE(items, 3);
    EXPECT_LE(items, 30);
    EXPECT_TRUE(menu.startsWith(QString("NUMMENUITEMS=%1\n").arg(items)));
}

// Every name the built pages load jQuery under holds a release without the published
// faults of 3.3.1 (fixed in 3.5.0), whatever the file name says.
TEST(FactoryContentTest, ShippedJQueryIsAFixedRelease)
{
    for (const char* name : {"jquery-3.3.1.min.js", "jquery.min.js", "jquery-1.4.min.js"}) {
        QFile file(builtResourcesDir() + "Slick/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QRegularExpressionMatch m =
            QRegularExpression(R"(^/\*! jQuery v(\d+)\.(\d+)\.(\d+) )").match(QString::fromLatin1(file.read(80)));
        ASSERT_TRUE(m.hasMatch()) << name;
        const int major = m.captured(1).toInt(), minor = m.captured(2).toInt();
        EXPECT_TRUE(major == 3 && minor >= 5) << name << " is jQuery " << m.captured(0).toStdString();
    }
}
