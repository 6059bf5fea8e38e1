/*
 * Turns a theme's picture files into page backgrounds and a shared paper file in the working
 * folder. ApplyBookTheme first stores the pictures as they are, adding pages where needed, then
 * calls AddBookThemeColor, which reads the theme's files again and stores tinted versions over
 * them. Both go through storeThemeBackground, which writes the file before it updates the page's
 * record. UseBookThemePaper later copies the shared paper to the current page.
 * FillBookPageAreaFromSwatch stands apart and only sets a colour in the settings.
 */
#include "projects/book/BookThemes.h"

#include "base/AppContext.h"
#include "base/FolderOps.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "pixels/Bitmap.h"
#include "pixels/Blends.h"
#include "platform/ProductPaths.h"
#include "projects/ProjectSettings.h"
#include "projects/book/BookModel.h"
#include "projects/book/BookPages.h"

#include <QFile>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;

namespace kv::projects {

namespace {

// The theme's files start with its name; callers have checked that it is a bare name.
QString themePrefix(const AppContext& app, const QString& themeName)
{
    return app.paths.bookThemesDir + themeName + u'-';
}

// Stores `picture` as page n's theme background with `extension`; the page keeps its
// picture, frame, panorama flag and background turn. false when page n is no page or the
// file could not be written (after the alert).
bool storeThemeBackground(AppContext& app, int n, const Bitmap& picture, const QString& extension)
{
    PageProjectSettings& m = app.page.multiPage;
    if (n < 1 || n > m.bookPageCount || picture.isEmpty())
        return false;
    TBookPageRec& page = m.bookPages[size_t(n)];
    const QString name = BookBackgroundName(page.BKIDStr, extension);
    const std::optional<QString> path = BookFilePath(app.doc, name);
    if (!path || !StoreBookPicture(picture, *path)) {
        ReportBookFileError(app.prompter, path.value_or(name));
        return false;
    }
    // The page's earlier background under the other extension would only be left behind.
    if (!page.BKBGFileSpec.isEmpty() && page.BKBGFileSpec != name &&
        page.BKBGFileSpec == BookBackgroundName(page.BKIDStr, extension == ".png" ? ".jpg" : ".png"))
        QFile::remove(*BookFilePath(app.doc, page.BKBGFileSpec));
    // The record changes only after the write has succeeded, so a failed write leaves the page
    // with its earlier file name.
    page.BKBGFileSpec = name;
    return true;
}

// Shows the alert itself when the picture cannot be read. `failed` is only ever set to true here,
// so the caller has to start it at false and test it after each load.
Bitmap loadTheme(AppContext& app, const QString& path, bool& failed)
{
    const Bitmap picture = LoadPictureFile(path);
    if (picture.isEmpty()) {
        ReportBookFileError(app.prompter, path);
        failed = true;
    }
    return picture;
}

// Overlays the whole picture with a single-colour layer at full strength. The layer takes the
// premultiplied form of the tint, which for an opaque colour such as 0xFFE0E0E0 is the colour
// itself.
Bitmap tinted(Bitmap picture, QRgb tint)
{
    const Bitmap layer(picture.width(), picture.height(), qPremultiply(tint));
    Img_Overlay(picture, layer, 1.0);
    return picture;
}

}  // namespace

// The tests run one after another without else, so their order decides: "Book-Flat" first gets 1
// for "Book" and ends at 2 for "Flat". Matching is case sensitive, so "album" keeps the current
// style.
int BookStyleForTheme(const QString& themeName, int current)
{
    int style = current;
    if (themeName.contains(QLatin1String("Spiral")))
        style = 3;
    if (themeName.contains(QLatin1String("Album")) || themeName.contains(QLatin1String("Book")))
        style = 1;
    if (themeName.contains(QLatin1String("Flat")))
        style = 2;
    return style;
}

// The result speaks of the paper and not of success: a theme without a paper gives false even when
// every background was stored.
bool ApplyBookTheme(AppContext& app, const QString& themeName, QRgb tint, QSizeF area)
{
    PageProjectSettings& m = app.page.multiPage;
    // The name becomes part of a path: anything but a bare name names no theme, changes
    // nothing and is not kept.
    if (!IsBareName(themeName))
        return false;
    // Changes take effect step by step from here. A step that fails returns at once and leaves the
    // name and the backgrounds already stored in place.
    m.bookThemeName = themeName;
    const QString prefix = themePrefix(app, themeName);
    bool failed = false;

    // A page the theme needs is added at the end while the book is one page short of it.
    struct Step { const char* suffix; const char* extension; int pagesBefore; };
    // The PNG cover comes before the JPEG one, so a theme with both ends with the JPEG on page 1,
    // and storing it removes the PNG file from the working folder.
    const Step steps[] = {{"Page1.png", ".png", 0}, {"Page1.jpg", ".jpg", 0},
                          {"Page2.jpg", ".jpg", 1}, {"Page3.jpg", ".jpg", 2}};
    for (const Step& step : steps) {
        const QString path = prefix + QLatin1String(step.suffix);
        if (!QFile::exists(path))
            continue;
        const Bitmap picture = loadTheme(app, path, failed);
        if (failed)
            return false;
        // Only an exact match adds a page. For a full theme an empty book grows from 0 to 1, 2 and
        // 3 pages, and a book of two gets a third for the back cover, while a book of five gets
        // none.
        if (m.bookPageCount == step.pagesBefore &&
            AddNewBookPage(app.doc, app.projects, app.prompter, area, -1, true) == 0)
            return false;
        // The back cover goes to the last page, counted after a page may have been added: page 3
        // in a new book, page 5 in a book of five.
        const int target = step.pagesBefore == 2 ? m.bookPageCount : step.pagesBefore + 1;
        if (target >= 1 && target <= m.bookPageCount &&
            !storeThemeBackground(app, target, picture, QLatin1String(step.extension)))
            return false;
    }

    bool paper = false;
    // The previous theme's paper goes first, so that a theme without one leaves nothing for
    // UseBookThemePaper to pick up.
    if (const std::optional<QString> current = BookFilePath(app.doc, QLatin1String(kBookPaperFile)))
        QFile::remove(*current);
    const QString paperPath = prefix + QStringLiteral("Paper.jpg");
    if (QFile::exists(paperPath)) {
        const Bitmap picture = loadTheme(app, paperPath, failed);
        if (failed)
            return false;
        const std::optional<QString> target = BookFilePath(app.doc, QLatin1String(kBookPaperFile));
        if (!target || !StoreBookPicture(picture, *target)) {
            ReportBookFileError(app.prompter, target.value_or(QLatin1String(kBookPaperFile)));
            return false;
        }
        paper = true;
    }
    app.projects.currentBookPage = m.bookPageCount >= 1 ? 1 : 0;
    // Tinting comes after the plain pictures are stored, because it writes the same JPEG names and
    // would otherwise be overwritten. `paper` is already settled, so a failure while tinting does
    // not change the result.
    AddBookThemeColor(app, themeName, tint);
    m.bookStyle = BookStyleForTheme(themeName, m.bookStyle);
    return paper;
}

// Starts from the theme's own files and not from the stored backgrounds, so a second call with
// another tint replaces the first instead of adding to it. The first failure ends the call, and
// the current page then stays as it was.
void AddBookThemeColor(AppContext& app, const QString& themeName, QRgb tint)
{
    PageProjectSettings& m = app.page.multiPage;
    if (!IsBareName(themeName))
        return;
    const QString prefix = themePrefix(app, themeName);
    bool failed = false;
    const std::pair<const char*, int> pages[] = {{"Page1.jpg", 1}, {"Page2.jpg", 2}, {"Page3.jpg", -1}};
    for (const auto& [suffix, number] : pages) {
        const QString path = prefix + QLatin1String(suffix);
        // The last page is looked up here for -1. In a book of two, Page2.jpg and Page3.jpg both
        // go to page 2, and the later one stays.
        const int n = number == -1 ? m.bookPageCount : number;
        if (!QFile::exists(path))
            continue;
        const Bitmap picture = loadTheme(app, path, failed);
        if (failed)
            return;
        // A page the book does not have is passed over without ending the loop.
        if (n >= 1 && n <= m.bookPageCount && !storeThemeBackground(app, n, tinted(picture, tint), ".jpg"))
            return;
    }
    const QString paperPath = prefix + QStringLiteral("Paper.jpg");
    if (QFile::exists(paperPath)) {
        const Bitmap picture = loadTheme(app, paperPath, failed);
        if (failed)
            return;
        const std::optional<QString> target = BookFilePath(app.doc, QLatin1String(kBookPaperFile));
        if (!target || !StoreBookPicture(tinted(picture, tint), *target)) {
            ReportBookFileError(app.prompter, target.value_or(QLatin1String(kBookPaperFile)));
            return;
        }
    }
    app.projects.currentBookPage = m.bookPageCount >= 1 ? 1 : 0;
}

bool UseBookThemePaper(PageDocument& doc, ProjectSettings& projects, Prompter& prompter)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page || !BookFileExists(doc, QLatin1String(kBookPaperFile)))
        return false;
    const QString paperPath = *BookFilePath(doc, QLatin1String(kBookPaperFile));
    const Bitmap paper = LoadPictureFile(paperPath);
    if (paper.isEmpty()) {
        ReportBookFileError(prompter, paperPath);
        return false;
    }
    // The paper is stored under a name made from the page's own id, so replacing the shared paper
    // later does not alter this page.
    const QString name = BookBackgroundName(page->BKIDStr, ".jpg");
    const std::optional<QString> path = BookFilePath(doc, name);
    if (!path || !StoreBookPicture(paper, *path)) {
        ReportBookFileError(prompter, path.value_or(name));
        return false;
    }
    page->BKBGFileSpec = name;
    return true;
}

bool FillBookPageAreaFromSwatch(ProjectSettings& settings, int swatch)
{
    // Swatches count from 1 and the array from 0: swatch 2 takes element 1, 0xFFECECEC.
    if (swatch < 1 || swatch > int(kBookSwatchColours.size()))
        return false;
    settings.bookPageAreaFill = kBookSwatchColours[size_t(swatch - 1)];
    return true;
}

}  // namespace kv::projects
