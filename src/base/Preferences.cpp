/*
 * Keeps the user's choices between runs in small text files: fonts, folders, colours, the frame
 * style, recent pages, favourite folders and holder ratios. Nothing is cached here; the lists and
 * structs belong to the caller, who passes them in with the folder table. For the files of
 * "key=value" lines, a reader splits each line, matches the key and stores the value, with numbers
 * and colours stored only if they parse, while the matching writer lays out the same keys. A key
 * or file name therefore has to change in the reader and the writer together.
 */
#include "base/Preferences.h"

#include "base/Numbers.h"
#include "base/PrefValues.h"
#include "base/TextFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace kv::base {

using platform::ProductPaths;

namespace {

// The position in this table is the swatch index, for reading and writing alike: "Color1" is
// swatch 0 and "ColorA" is swatch 9. Reordering the keys would move the colours users have already
// saved.
const char* const kSavedColorKeys[12] = {"Color1", "Color2", "Color3", "Color4",
                                         "Color5", "Color6", "Color7", "Color8",
                                         "Color9", "ColorA", "ColorB", "ColorC"};

QString prefFile(const ProductPaths& paths, const char* name)
{
    // The name is appended as it is, with no separator put in between, so programDataDir has to
    // end with one.
    return paths.programDataDir + QLatin1String(name);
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
    // A null QString compares equal to an empty one, so this removes every empty line. A line of
    // blanks is not empty and stays.
    lines.removeAll(QString());
    return lines;
}

bool saveRatio(const ProductPaths& paths, const char* file, float ratio)
{
    // Fifteen digits are more than a float needs, so the same ratio comes back: 1.5 is written as
    // "1.5", or as "1,5" under a locale with a decimal comma, and getRatio accepts both.
    return WriteTextLines(prefFile(paths, file), {FormatGeneral15(double(ratio))});
}

float getRatio(const ProductPaths& paths, const char* file)
{
    const QStringList lines = ReadTextLines(prefFile(paths, file));
    if (lines.isEmpty())
        return 0.0f;
    const std::optional<double> v = ParsePrefDecimal(lines.first());
    if (!v)
        return 0.0f;
    // Callers divide by the ratio and treat 0 as "no ratio kept"; a negative ratio or one
    // beyond single precision is no shape at all.
    const float r = static_cast<float>(*v);
    // The test is made on the float, after the narrowing, because a number such as 1e39 is finite
    // as a double but too large for a float.
    if (!std::isfinite(r) || r < 0.0f)
        return 0.0f;
    return r;
}

}  // namespace

bool AddSortedUnique(QStringList& list, const QString& name)
{
    const auto lessNoCase = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    // The binary search finds the first name that does not sort before the new one, which is both
    // the only place an equal name can be and the place to insert. It relies on the list already
    // being in this same order. With "Arial" and "Tahoma" in the list, "tahoma" is refused and
    // "Times Roman" goes to the end.
    const auto it = std::lower_bound(list.begin(), list.end(), name, lessNoCase);
    if (it != list.end() && QString::compare(*it, name, Qt::CaseInsensitive) == 0)
        return false;
    list.insert(it, name);
    return true;
}

// --- Fonts ------------------------------------------------------------------------

void LoadPreferredFonts(const ProductPaths& paths, QStringList& fonts)
{
    // Emptied before anything is read, so loading replaces the caller's list and never adds to it.
    fonts.clear();
    const QString path = prefFile(paths, "PreferredFonts.txt");
    if (missing(path)) {
        const QStringList defaults = {"Arial", "Times Roman", "Tahoma"};
        WriteTextLines(path, defaults);
        // The file keeps the order above, but the list in memory is sorted: Arial, Tahoma, Times
        // Roman. The next run sorts the file's lines in the same way.
        for (const QString& name : defaults)
            AddSortedUnique(fonts, name);
        return;
    }
    // Every line is a family, an empty one included: the list is written back as read.
    for (const QString& line : ReadTextLines(path))
        AddSortedUnique(fonts, line);
}

bool WritePreferredFontsFile(const ProductPaths& paths, const QStringList& fonts)
{
    return WriteTextLines(prefFile(paths, "PreferredFonts.txt"), fonts);
}

// --- Folders ----------------------------------------------------------------------

void LoadPreferredFolders(const ProductPaths& paths, KVGlobals& s)
{
    const QString path = prefFile(paths, "PreferredFolders.txt");
    // Without a file the folders already in the settings stay as they are; unlike the fonts, no
    // file is created here.
    if (missing(path))
        return;
    for (const QString& line : ReadTextLines(path)) {
        const std::optional<PrefKeyValue> kv = SplitPrefLine(line);
        if (!kv)
            continue;
        // A key that matches none of the names below is passed over, so an unknown line does no
        // harm, but it is lost when the file is next written.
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

bool WritePreferredFoldersFile(const ProductPaths& paths, const KVGlobals& s)
{
    // The one saved-picture folder is written under both of its keys. The reader lets the later
    // line win, so equal values make the result independent of the order of the two lines.
    return WriteTextLines(prefFile(paths, "PreferredFolders.txt"),
                          {"PROJECTS=" + s.preferredProjectDir, "JPGS=" + s.preferredJPGDir,
                           "PNGS=" + s.preferredPNGDir, "LASTPROJECT=" + s.lastProjectDir,
                           "LASTOPENEDIMAGE=" + s.lastOpenedImageDir,
                           "LASTSAVEDJPGDIR=" + s.lastSavedImageDir,
                           "LASTSAVEDPNGDIR=" + s.lastSavedImageDir,
                           "LASTSAVEDHTMLDIR=" + s.lastSavedHTMLDir});
}

// --- Saved colours ----------------------------------------------------------------

void LoadSavedColors(const ProductPaths& paths, std::array<QRgb, 12>& colors)
{
    // The initial fills go in first, so a swatch whose line is absent or does not parse ends up
    // with its initial fill and not with the caller's earlier colour.
    colors = kInitialSavedColors;
    for (const QString& line : ReadTextLines(prefFile(paths, "SavedColors.txt"))) {
        const std::optional<PrefKeyValue> kv = SplitPrefLine(line);
        if (!kv)
            continue;
        for (int i = 0; i < 12; ++i) {
            if (kv->key != QLatin1String(kSavedColorKeys[i]))
                continue;
            if (const std::optional<QRgb> c = ParsePrefColor(kv->value))
                colors[i] = *c;
            // The key has been found, so the search ends whether or not the colour parsed. If a
            // key occurs twice, the later readable line wins.
            break;
        }
    }
}

bool WriteSavedColorsFile(const ProductPaths& paths, const std::array<QRgb, 12>& colors)
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QLatin1String(kSavedColorKeys[i]) + "=" + QString::number(colors[i]);
    return WriteTextLines(prefFile(paths, "SavedColors.txt"), lines);
}

// --- Frame styles -----------------------------------------------------------------

void LoadFrameStyles(const ProductPaths& paths, FrameStyle& style)
{
    // Starting from a fresh style means that a key the file lacks, such as ShadowAngle in a newly
    // created file, takes its default.
    style = FrameStyle{};

    const QString path = prefFile(paths, "FrameStyles.txt");
    if (missing(path)) {
        // No shadow direction has been saved yet, so the new file has no line for it.
        WriteTextLines(path, {"ShadowWidth=7", "ShadowDensity=150", "FrameWidth=4",
                              "FrameColor=4294967295", "IsFrameTextured=0", "FrameTexture="});
        // These lines are not read back now: this run uses FrameStyle's own initial values, and
        // the next run uses the file. The two sets of defaults have to be changed together.
        return;
    }
    // The ranges are those of the style panel's bars; a value outside them keeps the
    // default rather than reaching a bar or a renderer.
    const auto setInt = [](int& field, const QString& text, int lo, int hi) {
        // Both ends of the range are allowed. "ShadowWidth=20" is stored, while "ShadowWidth=21"
        // leaves the field as it was.
        if (const std::optional<int> v = ParsePrefInt(text, lo, hi))
            field = *v;
    };
    for (const QString& line : ReadTextLines(path)) {
        const std::optional<PrefKeyValue> kv = SplitPrefLine(line);
        if (!kv)
            continue;
        const QString& key = kv->key;
        if (key == QLatin1String("ShadowWidth"))
            setInt(style.shadowWidth, kv->value, 0, 20);
        else if (key == QLatin1String("ShadowDensity"))
            setInt(style.shadowDensity, kv->value, 0, 200);
        else if (key == QLatin1String("ShadowAngle"))
            setInt(style.shadowAngle, kv->value, 0, 4);
        else if (key == QLatin1String("FrameWidth"))
            setInt(style.frameWidth, kv->value, 0, 20);
        else if (key == QLatin1String("IsFrameTextured"))
            setInt(style.isFrameTextured, kv->value, 0, 1);
        else if (key == QLatin1String("FrameColor")) {
            if (const std::optional<QRgb> c = ParsePrefColor(kv->value))
                style.frameColor = *c;
        } else if (key == QLatin1String("FrameTexture"))
            style.frameTexture = kv->value;
    }
}

bool WriteFrameStyleFile(const ProductPaths& paths, FrameStyle& style, int shadowDirection)
{
    // The caller's style is changed too, not only the file, and it stays changed if the write
    // fails. LoadFrameStyles accepts angles from 0 to 4, so any other direction would be written
    // but ignored at the next start.
    style.shadowAngle = shadowDirection;
    return WriteTextLines(prefFile(paths, "FrameStyles.txt"),
                          {"ShadowWidth=" + QString::number(style.shadowWidth),
                           "ShadowDensity=" + QString::number(style.shadowDensity),
                           "ShadowAngle=" + QString::number(style.shadowAngle),
                           "FrameWidth=" + QString::number(style.frameWidth),
                           "FrameColor=" + QString::number(style.frameColor),
                           "IsFrameTextured=" + QString::number(style.isFrameTextured),
                           "FrameTexture=" + style.frameTexture});
}

// --- Recent pages -----------------------------------------------------------------

void GetRecentPages(const ProductPaths& paths, QStringList& recentPages)
{
    // An empty line names no page.
    recentPages = nonEmptyLines(prefFile(paths, "RecentPages.txt"));
}

bool AddRecentPage(const ProductPaths& paths, QStringList& recentPages, const QString& path)
{
    if (path.isEmpty())
        return false;
    // The new page is placed first and the others follow in their old order. With A, B, C in the
    // file, adding B gives B, A, C.
    QStringList pages{path};
    // The list is read afresh from the file, so entries that are only in the caller's list are
    // dropped.
    GetRecentPages(paths, recentPages);
    for (const QString& page : recentPages)
        if (page != path && pages.size() < kMaxRecentPages)
            pages << page;
    // The caller's list takes the new order even if the write below fails; the return value tells
    // only about the file.
    recentPages = pages;
    return WriteRecentPagesFile(paths, recentPages);
}

bool WriteRecentPagesFile(const ProductPaths& paths, const QStringList& recentPages)
{
    return WriteTextLines(prefFile(paths, "RecentPages.txt"), recentPages);
}

bool PruneRecentPages(const ProductPaths& paths, QStringList& recentPages)
{
    const QString path = prefFile(paths, "RecentPages.txt");
    // Cleared before the check, so the caller also gets an empty list when there is no file.
    recentPages.clear();
    if (missing(path))
        return false;
    QStringList kept;
    // Only an existing regular file counts; an entry that now names a folder is dropped.
    for (const QString& page : nonEmptyLines(path))
        if (QFileInfo(page).isFile())
            kept << page;
    recentPages = kept;
    WriteRecentPagesFile(paths, recentPages);
    // True means that the file was there, even if no page was kept or the rewrite failed.
    return true;
}

void ClearRecentPages(const ProductPaths& paths, QStringList& recentPages)
{
    recentPages.clear();
    // With the file gone, PruneRecentPages returns false, whereas an empty file would make it
    // return true.
    QFile::remove(prefFile(paths, "RecentPages.txt"));
}

// --- Favourite folders ------------------------------------------------------------

void GetFavoriteFolders(const ProductPaths& paths, QStringList& favoriteFolders)
{
    favoriteFolders = nonEmptyLines(prefFile(paths, "FavoriteFolders.txt"));
}

bool WriteFavoriteFoldersFile(const ProductPaths& paths, const QStringList& favoriteFolders)
{
    // The list is written in the order given, without sorting or removing duplicates. An empty
    // entry would be dropped at the next reading.
    return WriteTextLines(prefFile(paths, "FavoriteFolders.txt"), favoriteFolders);
}

// --- Holder ratios ----------------------------------------------------------------

bool SaveBookHolderRatio(const ProductPaths& paths, float ratio) { return saveRatio(paths, "BkRatio.txt", ratio); }
bool SaveSSHolderRatio(const ProductPaths& paths, float ratio) { return saveRatio(paths, "SSRatio.txt", ratio); }
bool SavePhotoHolderRatio(const ProductPaths& paths, float ratio)
{
    return saveRatio(paths, "PhotoRatio.txt", ratio);
}
bool SaveGraphicMessageHolderRatio(const ProductPaths& paths, float ratio)
{
    return saveRatio(paths, "GraphicMessageRatio.txt", ratio);
}
bool SaveObjectRatio(const ProductPaths& paths, float ratio) { return saveRatio(paths, "ObjRatio.txt", ratio); }

// Each reader has to name the same file as its writer above. The kinds share no file, so saving
// one ratio leaves the others alone.
float GetBookHolderRatio(const ProductPaths& paths) { return getRatio(paths, "BkRatio.txt"); }
float GetSSHolderRatio(const ProductPaths& paths) { return getRatio(paths, "SSRatio.txt"); }
float GetPhotoHolderRatio(const ProductPaths& paths) { return getRatio(paths, "PhotoRatio.txt"); }
float GetGraphicMessageHolderRatio(const ProductPaths& paths)
{
    return getRatio(paths, "GraphicMessageRatio.txt");
}
float GetObjectRatio(const ProductPaths& paths) { return getRatio(paths, "ObjRatio.txt"); }

}  // namespace kv::base
