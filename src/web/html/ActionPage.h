#pragma once

#include "base/Result.h"
#include "web/html/ActionPageBuild.h"
#include "web/html/MenuAndBanner.h"

#include <QString>
#include <QStringList>

namespace kv::page {
struct Page;
}  // namespace kv::page

namespace kv::web {

// The HTML of an Action Page: one page of the build's width and height over the flattened
// picture (NFiles/main.jpg), with a popup holder for every holder on the page, an
// invisible hot spot over every linked object and the scripts that show, hide and fly the
// popups. Text from the page or its settings is escaped for where it lands; addresses are
// written only when they are web addresses, e-mail addresses or page names of the site,
// anything else becomes "#/". Inserted HTML (link kind 10) is copied as it is: inserting
// it is what the user asked for.
struct ActionPageText
{
    QStringList lines;
    bool pdfViewerWritten = false;  // the PDF viewer always has its close button from then on
};
ActionPageText ActionPageHtml(const page::Page& page, const ActionPageBuild& build,
                              const ActionPageFiles& files);

// A page name that can stand in front of "Files/" in every address of the page: no
// folder, scheme, quote or angle bracket.
bool IsActionPageName(const QString& name);
// What a name that IsActionPageName refuses is told.
inline constexpr const char* kPageNameMessage =
    "The page name may not hold quotes, angle brackets or folder signs.";

// Writes folder/N.html through a temporary file renamed into place, so a failure leaves
// any older page whole; a page that carries a PDF viewer keeps its close button on from
// now on. The failure names the file. Afterwards the page's settings say what the page
// used: an empty menu text size reads "30", an empty width "Standard", a linked banner's
// address has its "http://", and the banner's colour words are set.
base::Status WriteActionPageHTML(page::Page& page, const ActionPageBuild& build,
                                 const ActionPageFiles& files, const QString& folder);

// The page's background colour for the body: "$AARRGGBB" or "#RRGGBB" as "#RRGGBB" (the last
// six hex digits), a colour word as it is, anything else white.
QString PageBackgroundColour(const QString& stored);

}  // namespace kv::web
