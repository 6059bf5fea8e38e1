/*
 * Keeps the user's settings as small text files in the program data folder, one for each subject.
 * Lists, saved colours and frame defaults live in app.shell and folder paths in app.settings; the
 * holder ratios are not held in memory at all. Loading fills those fields, and in the keyed files
 * a line with an unknown key or a refused value changes nothing. Writing replaces the whole file
 * from memory, so the fields must be loaded before the first write or the user's earlier values
 * are lost. Adding a recent page is different, as it reads its file again first.
 */
#include "shell/Preferences.h"

#include "shell/AppContext.h"
#include "shell/Numbers.h"
#include "shell/PrefValues.h"
#include "shell/TextFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Position i here is slot i of savedColors for both loading and writing, and the suffix runs on
// from 9 to A, so slot 9 is "ColorA". Reordering the names would move the colours of files already
// saved.
const char* const kSavedColorKeys[12] = {"Color1", "Color2", "Color3", "Color4",
                                         "Color5", "Color6", "Color7", "Color8",
                                         "Color9", "ColorA", "ColorB", "ColorC"};

// No separator is put between folder and name, so programDataDir must end with one.
QString prefFile(const AppContext& app, const char* name)
{
    return app.paths.programDataDir + QLatin1String(name);
}

// A file that exists but cannot be read is left alone: the defaults apply for this run,
// and nothing overwrites the user's file with them.
bool missing(const QString& path)
{
    return !QFileInfo::exists(path);
}

QStringList nonEmptyLines(const QString& path)
{
    QStringList lines = ReadTextLines(path);
    // A null QString compares equal to an empty one, so this drops the empty lines.
    lines.removeAll(QString());
    return lines;
}

// The ratio is the single line of its file, where getRatio looks for it.
bool saveRatio(AppContext& app, const char* file, float ratio)
{
    return WriteTextLines(prefFile(app, file), {FormatGeneral15(double(ratio))});
}

float getRatio(AppContext& app, const char* file)
{
    const QStringList lines = ReadTextLines(prefFile(app, file));
    if (lines.isEmpty())
        return 0.0f;
    // Only the first line counts; text that is not a number gives 0, the same answer as an empty
    // file.
    const std::optional<double> v = ParsePrefDecimal(lines.first());
    if (!v)
        return 0.0f;
    // Callers divide by the ratio and treat 0 as "no ratio kept"; a negative ratio or one
    // beyond single precision is no shape at all.
    const float r = static_cast<float>(*v);
    // The test has to follow the narrowing: 1e39 is finite as a double but becomes infinite as a
    // float.
    if (!std::isfinite(r) || r < 0.0f)
        return 0.0f;
    return r;
}

}  // namespace

// Works by binary search, so the list must already be in caseless order; a list filled only
// through this function always is. Returns false and keeps the spelling already there when the
// name differs only in case: with {"Arial", "Tahoma"}, "arial" is refused, while "Times Roman"
// goes in at the end.
bool AddSortedUnique(QStringList& list, const QString& name)
{
    const auto lessNoCase = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    // This finds the first entry not below the name, which is the one place a duplicate can be and
    // also the place where a new name belongs.
    const auto it = std::lower_bound(list.begin(), list.end(), name, lessNoCase);
    if (it != list.end() && QString::compare(*it, name, Qt::CaseInsensitive) == 0)
        return false;
    list.insert(it, name);
    return true;
}

// --- Fonts ------------------------------------------------------------------------

void LoadPreferredFonts(AppContext& app)
{
    QStringList& fonts = app.shell.preferredFonts;
    // Starting empty drops fonts that are no longer in the file and gives AddSortedUnique the
    // sorted list it needs.
    fonts.clear();
    const QString path = prefFile(app, "PreferredFonts.txt");
    if (missing(path)) {
        const QStringList defaults = {"Arial", "Times Roman", "Tahoma"};
        // The new file keeps the order given here, while the list in memory becomes Arial, Tahoma,
        // Times Roman; the next write of the file uses the sorted order.
        WriteTextLines(path, defaults);
        for (const QString& name : defaults)
            AddSortedUnique(fonts, name);
        return;
    }
    // Every line is a family, an empty one included: the list is written back as read.
    for (const QString& line : ReadTextLines(path))
        AddSortedUnique(fonts, line);
}

bool WritePreferredFontsFile(AppContext& app)
{
    return WriteTextLines(prefFile(app, "PreferredFonts.txt"), app.shell.preferredFonts);
}

// --- Folders ----------------------------------------------------------------------

void LoadPreferredFolders(AppContext& app)
{
    const QString path = prefFile(app, "PreferredFolders.txt");
    // Without a file the folder settings stay as they were, and none is created here.
    if (missing(path))
        return;
    KVGlobals& s = app.settings;
    for (const QString& line : ReadTextLines(path)) {
        // Lines that do not split into key and value are skipped. Keys are then matched exactly,
        // in capitals.
        const std::optional<PrefKeyValue> kv = SplitPrefLine(line);
        if (!kv)
            continue;
        const QString& key = kv->key;
        if (key == QLatin1String("PROJECTS"))
            s.preferredProjectDir = kv->value;
        else if (key == QLatin1String("JPGS"))
            s.preferredJPGDir = kv->value;
        else if (key == QLatin1String("PNGS"))
            s.preferredPNGDir = kv->value;
        else if (key == QLatin1String("LASTPROJECT"))
            s.lastProjectDir = kv->value;
        else if (key == QLatin1String("LASTOPENEDIMAGE"))
            s.lastOpenedImageDir = kv->value;
        // One folder serves both kinds of saved picture; the later line wins.
        else if (key == QLatin1String("LASTSAVEDJPGDIR") ||
                 key == QLatin1String("LASTSAVEDPNGDIR"))
            s.lastSavedImageDir = kv->value;
        else if (key == QLatin1String("LASTSAVEDHTMLDIR"))
            s.lastSavedHTMLDir = kv->value;
    }
}

// Rewrites all eight lines, so anything else that stood in the file is gone. lastSavedImageDir
// goes out under both the JPG and the PNG key, so on reading back it does not matter which of the
// two lines comes last.
bool WritePreferredFoldersFile(AppContext& app)
{
    const KVGlobals& s = app.settings;
    return WriteTextLines(prefFile(app, "PreferredFolders.txt"),
                          {"PROJECTS=" + s.preferredProjectDir, "JPGS=" + s.preferredJPGDir,
                           "PNGS=" + s.preferredPNGDir, "LASTPROJECT=" + s.lastProjectDir,
                           "LASTOPENEDIMAGE=" + s.lastOpenedImageDir,
                           "LASTSAVEDJPGDIR=" + s.lastSavedImageDir,
                           "LASTSAVEDPNGDIR=" + s.lastSavedImageDir,
                           "LASTSAVEDHTMLDIR=" + s.lastSavedHTMLDir});
}

// --- Saved colours ----------------------------------------------------------------

void LoadSavedColors(AppContext& app)
{
    auto& colors = app.shell.savedColors;
    // Every slot starts from its initial colour, so a key that is absent or whose value is refused
    // keeps that colour.
    colors = kInitialSavedColors;
    for (const QString& line : ReadTextLines(prefFile(app, "SavedColors.txt"))) {
        const std::optional<PrefKeyValue> kv = SplitPrefLine(line);
        if (!kv)
            continue;
        for (int i = 0; i < 12; ++i) {
            if (kv->key != QLatin1String(kSavedColorKeys[i]))
                continue;
            if (const std::optional<QRgb> c = ParsePrefColor(kv->value))
                colors[i] = *c;
            // The key has found its slot, so the search ends even when the colour could not be
            // parsed.
            break;
        }
    }
}

bool WriteSavedColorsFile(AppContext& app)
{
    QStringList lines;
    // Colours are written as plain decimal numbers, after keys taken from the table: slot 0 gives
    // the line beginning "Color1=".
    for (int i = 0; i < 12; ++i)
        lines << QLatin1String(kSavedColorKeys[i]) + "=" + QString::number(app.shell.savedColors[i]);
    return WriteTextLines(prefFile(app, "SavedColors.txt"), lines);
}

// --- Frame styles -----------------------------------------------------------------

void LoadFrameStyles(AppContext& app)
{
    ShellState& sh = app.shell;
    // These values stand for any key the file lacks or gives out of range. They must agree with
    // the lines written below for a missing file, or the first run would show another style than
    // the second.
    sh.defaultShadowWidth = 7;
    sh.defaultShadowDensity = 150;
    sh.defaultShadowAngle = 0;
    sh.defaultFrameWidth = 4;
    // Opaque white, the value the new file spells in decimal as 4294967295.
    sh.defaultFrameColor = 0xFFFFFFFF;
    sh.defaultIsFrameTextured = 0;
    sh.defaultFrameTexture.clear();

    const QString path = prefFile(app, "FrameStyles.txt");
    if (missing(path)) {
        // No shadow direction has been saved yet, so the new file has no line for it.
        WriteTextLines(path, {"ShadowWidth=7", "ShadowDensity=150", "FrameWidth=4",
                              "FrameColor=4294967295", "IsFrameTextured=0", "FrameTexture="});
        return;
    }
    // The ranges are those of the style panel's bars; a value outside them keeps the
    // default rather than reaching a bar or a renderer.
    const auto setInt = [](int& field, const QString& text, int lo, int hi) {
        // A density of 250 is above its limit of 200, so the field stays at 150.
        if (const std::optional<int> v = ParsePrefInt(text, lo, hi))
            field = *v;
    };
    for (const QString& line : ReadTextLines(path)) {
        const std::optional<PrefKeyValue> kv = SplitPrefLine(line);
        if (!kv)
            continue;
        const QString& key = kv->key;
        if (key == QLatin1String("ShadowWidth"))
            setInt(sh.defaultShadowWidth, kv->value, 0, 20);
        else if (key == QLatin1String("ShadowDensity"))
            setInt(sh.defaultShadowDensity, kv->value, 0, 200);
        else if (key == QLatin1String("ShadowAngle"))
            setInt(sh.defaultShadowAngle, kv->value, 0, 4);
        else if (key == QLatin1String("FrameWidth"))
            setInt(sh.defaultFrameWidth, kv->value, 0, 20);
        else if (key == QLatin1String("IsFrameTextured"))
            setInt(sh.defaultIsFrameTextured, kv->value, 0, 1);
        else if (key == QLatin1String("FrameColor")) {
            if (const std::optional<QRgb> c = ParsePrefColor(kv->value))
                sh.defaultFrameColor = *c;
        } else if (key == QLatin1String("FrameTexture"))
            sh.defaultFrameTexture = kv->value;
    }
}

// Needs a selected graphic, counted from 1; without one nothing is written and the result is
// false, as it is for a failed write. Only the shadow angle is picked up here. The other default
// fields go out as they stand in app.shell, so they must be set before the call.
bool SaveFrameStyle(AppContext& app)
{
    if (app.page.currentGraphic <= 0)
        return false;
    ShellState& sh = app.shell;
    // The shadow direction is page-wide; the default keeps the one in use when saved.
    sh.defaultShadowAngle = sh.shadowDirection;
    // The keys must match those LoadFrameStyles compares, ShadowAngle included, which appears in
    // the file from the first save on.
    return WriteTextLines(prefFile(app, "FrameStyles.txt"),
                          {"ShadowWidth=" + QString::number(sh.defaultShadowWidth),
                           "ShadowDensity=" + QString::number(sh.defaultShadowDensity),
                           "ShadowAngle=" + QString::number(sh.defaultShadowAngle),
                           "FrameWidth=" + QString::number(sh.defaultFrameWidth),
                           "FrameColor=" + QString::number(sh.defaultFrameColor),
                           "IsFrameTextured=" + QString::number(sh.defaultIsFrameTextured),
                           "FrameTexture=" + sh.defaultFrameTexture});
}

// --- Recent pages -----------------------------------------------------------------

void GetRecentPages(AppContext& app)
{
    // An empty line names no page.
    app.shell.recentPages = nonEmptyLines(prefFile(app, "RecentPages.txt"));
}

// Puts the page at the front and moves it there if already listed: with A, B, C in the file,
// adding B gives B, A, C. An empty path is refused, since an empty line would be dropped at the
// next reading.
bool AddRecentPage(AppContext& app, const QString& path)
{
    if (path.isEmpty())
        return false;
    QStringList pages{path};
    // Replaces the list in memory with the file's, so what gets extended is the saved list and not
    // an older copy.
    GetRecentPages(app);
    // Older pages follow in their order until kMaxRecentPages is reached, so a new page added to a
    // full list pushes out the last one.
    for (const QString& page : app.shell.recentPages)
        if (page != path && pages.size() < kMaxRecentPages)
            pages << page;
    app.shell.recentPages = pages;
    return WriteRecentPagesFile(app);
}

bool WriteRecentPagesFile(AppContext& app)
{
    return WriteTextLines(prefFile(app, "RecentPages.txt"), app.shell.recentPages);
}

// False means there is no file, and the list is then left empty. True says only that a file was
// there: if none of its pages exist any more, the result is still true with an empty list.
bool PruneRecentPages(AppContext& app)
{
    const QString path = prefFile(app, "RecentPages.txt");
    app.shell.recentPages.clear();
    if (missing(path))
        return false;
    QStringList kept;
    // The remaining pages keep their order, and a path that now names a folder is dropped too.
    for (const QString& page : nonEmptyLines(path))
        if (QFileInfo(page).isFile())
            kept << page;
    app.shell.recentPages = kept;
    WriteRecentPagesFile(app);
    return true;
}

void ClearRecentPages(AppContext& app)
{
    // Memory and file go together. Removing the file, instead of writing an empty one, makes the
    // next PruneRecentPages return false.
    app.shell.recentPages.clear();
    QFile::remove(prefFile(app, "RecentPages.txt"));
}

// --- Favourite folders ------------------------------------------------------------

void GetFavoriteFolders(AppContext& app)
{
    // Replaces the list in memory, so additions not yet written are lost.
    app.shell.favoriteFolders = nonEmptyLines(prefFile(app, "FavoriteFolders.txt"));
}

bool WriteFavoriteFoldersFile(AppContext& app)
{
    return WriteTextLines(prefFile(app, "FavoriteFolders.txt"), app.shell.favoriteFolders);
}

// --- Holder ratios ----------------------------------------------------------------

bool SaveBookHolderRatio(AppContext& app, float ratio) { return saveRatio(app, "BkRatio.txt", ratio); }
// The file name here must be the same as in the matching Get function, or a saved ratio would
// never be found again.
bool SaveSSHolderRatio(AppContext& app, float ratio) { return saveRatio(app, "SSRatio.txt", ratio); }
bool SavePhotoHolderRatio(AppContext& app, float ratio)
{
    return saveRatio(app, "PhotoRatio.txt", ratio);
}
bool SaveGraphicMessageHolderRatio(AppContext& app, float ratio)
{
    return saveRatio(app, "GraphicMessageRatio.txt", ratio);
}
bool SaveObjectRatio(AppContext& app, float ratio) { return saveRatio(app, "ObjRatio.txt", ratio); }

// Each call reads the disk, so a ratio just saved is seen at once. Test the result for 0 before
// dividing by it.
float GetBookHolderRatio(AppContext& app) { return getRatio(app, "BkRatio.txt"); }
float GetSSHolderRatio(AppContext& app) { return getRatio(app, "SSRatio.txt"); }
float GetPhotoHolderRatio(AppContext& app) { return getRatio(app, "PhotoRatio.txt"); }
float GetGraphicMessageHolderRatio(AppContext& app)
{
    return getRatio(app, "GraphicMessageRatio.txt");
}
float GetObjectRatio(AppContext& app) { return getRatio(app, "ObjRatio.txt"); }
