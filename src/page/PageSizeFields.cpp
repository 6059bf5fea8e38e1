/*
 * Formats a page's size in inches and pixels and fills the main window's size fields with it.
 */
#include "page/PageSizeFields.h"

#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"

#include <QLocale>

using namespace kv::base;

namespace kv::page {

QString ProjectSizeText(double inchesWidth, double inchesHeight, int pageWidth, int pageHeight)
{
    // Only the inches follow the locale; the pixel counts are plain digits without group
    // separators.
    const QLocale locale;
    return locale.toString(inchesWidth, 'f', 1) + QStringLiteral(" X ")
           + locale.toString(inchesHeight, 'f', 1) + QStringLiteral("in.; ")
           + QString::number(pageWidth) + QStringLiteral(" X ") + QString::number(pageHeight)
           + QStringLiteral("px");
}

void SetProjectSizeTB(PageDocument& doc, double inchesWidth, double inchesHeight)
{
    // The pixel size is read from doc.page, so set that first.
    PageLifecycle& l = doc.lifecycle;
    l.projectSizeText =
        ProjectSizeText(inchesWidth, inchesHeight, doc.page.pageWidth, doc.page.pageHeight);
    l.finalWidthText = QString::number(doc.page.pageWidth);
}

}  // namespace kv::page
