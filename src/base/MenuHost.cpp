/*
 * Opens the second and third menu levels: each function first stores the name that the level's
 * dispatch goes by, then has the host show the section in square brackets, so "Crop" is asked for
 * as "[Crop]".
 */
#include "base/MenuHost.h"

#include "base/AppContext.h"

namespace kv::base {

void OpenSecondDropdown(AppContext& app, MenuHost& host, const QString& sectionName,
                        int listWidth)
{
    app.menus.sendingDropdownText = sectionName;
    host.showSecondMenu(QLatin1Char('[') + sectionName + QLatin1Char(']'), listWidth);
}

void OpenThirdDropdown(AppContext& app, MenuHost& host, const QString& sectionName,
                       const QString& dispatchName, int listWidth)
{
    app.menus.secondSendingDropdownText = dispatchName;
    host.showThirdMenu(QLatin1Char('[') + sectionName + QLatin1Char(']'), listWidth);
}

}  // namespace kv::base
