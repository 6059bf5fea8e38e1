#include "page/PageSizeFields.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"

#include <QLocale>

using namespace kv::base;

namespace kv::page {

QString ProjectSizeText(double inchesWidth, double inchesHeight, int pageWidth, int pageHeight)
{
    const QLocale locale;
    return locale.toString(inchesWidth, 'f', 1) + QStringLiteral(" X ")
           + locale.toString(inchesHeight, 'f', 1) + QStringLiteral("in.; ")
           + QString::number(pageWidth) + QStringLiteral(" X ") + QString::number(pageHeight)
           + QStringLiteral("px");
}

void SetProjectSizeTB(AppContext& app, double inchesWidth, double inchesHeight)
{
    PageLifecycle& l = app.lifecycle;
    l.projectSizeText =
        ProjectSizeText(inchesWidth, inchesHeight, app.page.pageWidth, app.page.pageHeight);
    l.finalWidthText = QString::number(app.page.pageWidth);
}

}  // namespace kv::page
