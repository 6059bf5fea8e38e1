#pragma once

#include <QRgb>
#include <QSizeF>
#include <QString>

#include <array>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::projects {

struct ProjectSettings;

// Book themes: ready-made backgrounds in the themes folder (app.paths.bookThemesDir),
// named theme + "-Page1.png" / "-Page1.jpg" (front cover), "-Page2.jpg", "-Page3.jpg"
// (back cover) and "-Paper.jpg" (the paper of the other pages). A theme may lack any of
// them; a missing file skips its step.

inline constexpr std::array<const char*, 12> kFactoryBookThemes = {
    "Album-Classic",   "Album-Leather-Gray", "Album-Leather-Vintage", "Book-Plain",
    "Book-Cloth",      "Book-Flat",          "Book-FullBleed",        "Book-Contemporary",
    "Book-Textured",   "Book-Grunge",        "Spiral-Notebook",       "Spiral-Notebook-Holes"};

inline constexpr QRgb kInitialThemeTint = 0xFFE0E0E0;

// The three fixed swatches beside the book editor's colour picker (BKColorRect1..3).
inline constexpr std::array<QRgb, 3> kBookSwatchColours = {0xFFFFFFFF, 0xFFECECEC, 0xFFF3EADF};

// The binding a theme name gives: "Spiral" 3, then "Album" or "Book" 1, then "Flat" 2 (a
// later match wins); `current` when none matches.
int BookStyleForTheme(const QString& themeName, int current);

// "Apply Theme": the theme's covers and second page become the backgrounds of pages 1, 2
// and the last (pages are added, left at the end, while the book is too short: up to
// three for a full theme), its paper becomes "CurrentPaper.jpg", everything is tinted
// with `tint` (Add Theme Color), the binding follows the name and the name is kept.
// Page 1 becomes the current page. Returns whether a theme paper is available. A name that
// is not a bare name (base::IsBareName) changes nothing and gives false.
bool ApplyBookTheme(base::AppContext& app, const QString& themeName, QRgb tint, QSizeF area);

// "Add Theme Color": the theme's JPEG pictures for pages 1, 2 and the last page and its
// paper, overlaid with `tint`, replace those pages' backgrounds and "CurrentPaper.jpg".
// No page is added; a front cover that is a PNG is not tinted. Page 1 becomes current.
void AddBookThemeColor(base::AppContext& app, const QString& themeName, QRgb tint);

// "Use Theme Paper": "CurrentPaper.jpg" becomes the current page's background (its turn
// kept). false when there is no paper or no current page.
bool UseBookThemePaper(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter);

// The swatches' handlers, which no control reaches: the page area's fill
// (ProjectSettings::bookPageAreaFill) becomes the colour of swatch `swatch` (1..3), and
// the current page then counts as changed. false, changing nothing, for another number.
bool FillBookPageAreaFromSwatch(ProjectSettings& settings, int swatch);

}  // namespace kv::projects
