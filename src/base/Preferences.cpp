#include "base/Preferences.h"

#include "base/AppContext.h"
#include "base/Numbers.h"
#include "base/PrefValues.h"
#include "base/TextFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace kv::base {

namespace {

const char* const kSavedColorKeys[12] = {"Color1", "Color2", "Color3", "Color4",
                                         "Color5", "Color6", "Color7", "Color8",
                                         "Color9", "ColorA", "ColorB", "ColorC"};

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
    lines.removeAll(QString());
    return lines;
}

bool saveRatio(AppContext& app, const char* file, float ratio)
{
    return WriteTextLines(prefFile(app, file), {FormatGeneral15(double(ratio))});
}

float getRatio(AppContext& app, const char* file)
{
    const QStringList lines = ReadTextLines(prefFile(app, file));
    if (lines.isEmpty())
        return 0.0f;
    const std::optional<double> v = ParsePrefDecimal(lines.first());
    if (!v)
        return 0.0f;
    // Callers divide by the ratio and treat 0 as "no ratio kept"; a negative ratio or one
    // beyond single precision is no shape at all.
    const float r = static_cast<float>(*v);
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
    const auto it = std::lower_bound(list.begin(), list.end(), name, lessNoCase);
    if (it != list.end() && QString::compare(*it, name, Qt::CaseInsensitive) == 0)
        return false;
    list.insert(it, name);
    return true;
}

// --- Fonts ------------------------------------------------------------------------

void LoadPreferredFonts(AppContext& app)
{
    QStringList& fonts = app.settings.preferredFonts;
    fonts.clear();
    const QString path = prefFile(app, "PreferredFonts.txt");
    if (missing(path)) {
        const QStringList defaults = {"Arial", "Times Roman", "Tahoma"};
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
    return WriteTextLines(prefFile(app, "PreferredFonts.txt"), app.settings.preferredFonts);
}

// --- Folders ----------------------------------------------------------------------

void LoadPreferredFolders(AppContext& app)
{
    const QString path = prefFile(app, "PreferredFolders.txt");
    if (missing(path))
        return;
    KVGlobals& s = app.settings;
    for (const QString& line : ReadTextLines(path)) {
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
    auto& colors = app.settings.savedColors;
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
            break;
        }
    }
}

bool WriteSavedColorsFile(AppContext& app)
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QLatin1String(kSavedColorKeys[i]) + "=" + QString::number(app.settings.savedColors[i]);
    return WriteTextLines(prefFile(app, "SavedColors.txt"), lines);
}

// --- Frame styles -----------------------------------------------------------------

void LoadFrameStyles(AppContext& app)
{
    KVGlobals& sh = app.settings;
    sh.frameStyle = FrameStyle{};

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
        if (const std::optional<int> v = ParsePrefInt(text, lo, hi))
            field = *v;
    };
    for (const QString& line : ReadTextLines(path)) {
        const std::optional<PrefKeyValue> kv = SplitPrefLine(line);
        if (!kv)
            continue;
        const QString& key = kv->key;
        if (key == QLatin1String("ShadowWidth"))
            setInt(sh.frameStyle.shadowWidth, kv->value, 0, 20);
        else if (key == QLatin1String("ShadowDensity"))
            setInt(sh.frameStyle.shadowDensity, kv->value, 0, 200);
        else if (key == QLatin1String("ShadowAngle"))
            setInt(sh.frameStyle.shadowAngle, kv->value, 0, 4);
        else if (key == QLatin1String("FrameWidth"))
            setInt(sh.frameStyle.frameWidth, kv->value, 0, 20);
        else if (key == QLatin1String("IsFrameTextured"))
            setInt(sh.frameStyle.isFrameTextured, kv->value, 0, 1);
        else if (key == QLatin1String("FrameColor")) {
            if (const std::optional<QRgb> c = ParsePrefColor(kv->value))
                sh.frameStyle.frameColor = *c;
        } else if (key == QLatin1String("FrameTexture"))
            sh.frameStyle.frameTexture = kv->value;
    }
}

bool WriteFrameStyleFile(AppContext& app, int shadowDirection)
{
    KVGlobals& sh = app.settings;
    sh.frameStyle.shadowAngle = shadowDirection;
    return WriteTextLines(prefFile(app, "FrameStyles.txt"),
                          {"ShadowWidth=" + QString::number(sh.frameStyle.shadowWidth),
                           "ShadowDensity=" + QString::number(sh.frameStyle.shadowDensity),
                           "ShadowAngle=" + QString::number(sh.frameStyle.shadowAngle),
                           "FrameWidth=" + QString::number(sh.frameStyle.frameWidth),
                           "FrameColor=" + QString::number(sh.frameStyle.frameColor),
                           "IsFrameTextured=" + QString::number(sh.frameStyle.isFrameTextured),
                           "FrameTexture=" + sh.frameStyle.frameTexture});
}

// --- Recent pages -----------------------------------------------------------------

void GetRecentPages(AppContext& app)
{
    // An empty line names no page.
    app.settings.recentPages = nonEmptyLines(prefFile(app, "RecentPages.txt"));
}

bool AddRecentPage(AppContext& app, const QString& path)
{
    if (path.isEmpty())
        return false;
    QStringList pages{path};
    GetRecentPages(app);
    for (const QString& page : app.settings.recentPages)
        if (page != path && pages.size() < kMaxRecentPages)
            pages << page;
    app.settings.recentPages = pages;
    return WriteRecentPagesFile(app);
}

bool WriteRecentPagesFile(AppContext& app)
{
    return WriteTextLines(prefFile(app, "RecentPages.txt"), app.settings.recentPages);
}

bool PruneRecentPages(AppContext& app)
{
    const QString path = prefFile(app, "RecentPages.txt");
    app.settings.recentPages.clear();
    if (missing(path))
        return false;
    QStringList kept;
    for (const QString& page : nonEmptyLines(path))
        if (QFileInfo(page).isFile())
            kept << page;
    app.settings.recentPages = kept;
    WriteRecentPagesFile(app);
    return true;
}

void ClearRecentPages(AppContext& app)
{
    app.settings.recentPages.clear();
    QFile::remove(prefFile(app, "RecentPages.txt"));
}

// --- Favourite folders ------------------------------------------------------------

void GetFavoriteFolders(AppContext& app)
{
    app.settings.favoriteFolders = nonEmptyLines(prefFile(app, "FavoriteFolders.txt"));
}

bool WriteFavoriteFoldersFile(AppContext& app)
{
    return WriteTextLines(prefFile(app, "FavoriteFolders.txt"), app.settings.favoriteFolders);
}

// --- Holder ratios ----------------------------------------------------------------

bool SaveBookHolderRatio(AppContext& app, float ratio) { return saveRatio(app, "BkRatio.txt", ratio); }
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

float GetBookHolderRatio(AppContext& app) { return getRatio(app, "BkRatio.txt"); }
float GetSSHolderRatio(AppContext& app) { return getRatio(app, "SSRatio.txt"); }
float GetPhotoHolderRatio(AppContext& app) { return getRatio(app, "PhotoRatio.txt"); }
float GetGraphicMessageHolderRatio(AppContext& app)
{
    return getRatio(app, "GraphicMessageRatio.txt");
}
float GetObjectRatio(AppContext& app) { return getRatio(app, "ObjRatio.txt"); }

}  // namespace kv::base
