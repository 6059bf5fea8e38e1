/*
 * Turns the page's drop-down menu into lines of text and back. Saving runs from WriteMenuFile
 * through MenuFileLines to the disk; loading runs from ReadMenuFile through ParseMenuFile into a
 * separate MenuFileContents. The page changes only when ApplyMenuFile is given that result, so a
 * failed read leaves the menu as it was. Menu items count from 1 on the page but from 0 in the
 * parsed vector, which is why the two sides differ by one.
 */
#include "web/menu/MenuFiles.h"

#include "base/Conversions.h"
#include "base/TextFiles.h"
#include "page/Page.h"

#include <QFileInfo>

using namespace kv::base;
using namespace kv::page;

namespace kv::web {

namespace {

// Cap on the characters kept of one value; the rest of a longer line is dropped without a message.
constexpr qsizetype kMaxMenuValueChars = 64000;

}  // namespace

QStringList MenuFileLines(const PageWebSettings& web)
{
    // The count line and the loop share the clamped number, so they agree and a negative or
    // oversized count cannot lead the loop outside the item arrays.
    const int count = std::clamp(web.menuItemCount, 0, kMaxMenuItems);
    QStringList lines{QStringLiteral("NUMMENUITEMS=%1").arg(count),
                      QStringLiteral("MENUTEXTSIZE=") + web.menuTextSize,
                      QStringLiteral("MENUWIDTH=") + web.menuWidth};
    for (int i = 1; i <= count; ++i) {
        const size_t k = size_t(i);
        // The name line must come first: the reader gives type and link lines to the latest
        // "MENUITEMS" line.
        lines << QStringLiteral("MENUITEMS=") + web.menuItemNames[k]
              << QStringLiteral("MENUITEMTYPE=%1").arg(web.menuItemTypes[k])
              << QStringLiteral("MENUITEMLINK=") + web.menuItemLinks[k];
    }
    return lines;
}

MenuFileContents ParseMenuFile(const QStringList& lines)
{
    MenuFileContents menu;
    // The item that type and link lines go to; -1 past the 30th.
    int current = 0;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        // Only the first "=" splits the line, so "MENUITEMLINK=p.html?id=2" keeps "p.html?id=2".
        // Unlike the key, the value is not trimmed.
        const QString value = line.mid(eq + 1, kMaxMenuValueChars);
        if (key == QLatin1String("MENUTEXTSIZE")) {
            menu.textSize = value;
        } else if (key == QLatin1String("MENUWIDTH")) {
            menu.width = value;
        } else if (key == QLatin1String("MENUITEMS")) {
            if (int(menu.items.size()) >= kMaxMenuItems) {
                menu.surplus = true;
                // Without the -1, the type and link lines of a surplus item would overwrite those
                // of the last item kept.
                current = -1;
                continue;
            }
            menu.items.push_back(MenuFileItem{value, 0, {}});
            // The item's number from 1, hence the "current - 1" below; 0 means that no item line
            // has come yet.
            current = int(menu.items.size());
        } else if (key == QLatin1String("MENUITEMTYPE")) {
            if (current > 0)
                menu.items[size_t(current - 1)].type = StrToIntSafe(value);
            else if (current == 0)
                menu.slotZeroType = StrToIntSafe(value);
        } else if (key == QLatin1String("MENUITEMLINK")) {
            if (current > 0)
                menu.items[size_t(current - 1)].link = value;
            else if (current == 0)
                menu.slotZeroLink = value;
        }
    }
    return menu;
}

Result<MenuFileContents> ReadMenuFile(const QString& path)
{
    bool ok = false;
    const QStringList lines = ReadTextLines(path, &ok);
    if (!ok)
        return Result<MenuFileContents>::failure(QStringLiteral("The menu file %1 could not be read")
                                                     .arg(QFileInfo(path).fileName()));
    return ParseMenuFile(lines);
}

void ApplyMenuFile(PageWebSettings& web, const MenuFileContents& menu)
{
    // A line that is present but has no value still counts: "MENUWIDTH=" empties the page's width,
    // while a missing line keeps it.
    if (menu.textSize)
        web.menuTextSize = *menu.textSize;
    if (menu.width)
        web.menuWidth = *menu.width;
    if (menu.slotZeroType)
        web.menuItemTypes[0] = *menu.slotZeroType;
    if (menu.slotZeroLink)
        web.menuItemLinks[0] = *menu.slotZeroLink;
    for (size_t k = 0; k < menu.items.size(); ++k) {
        web.menuItemNames[k + 1] = menu.items[k].name;
        web.menuItemTypes[k + 1] = menu.items[k].type;
        web.menuItemLinks[k + 1] = menu.items[k].link;
    }
    // Slots above the new count keep their old texts; the lower count alone takes them out of the
    // menu.
    web.menuItemCount = int(menu.items.size());
}

Status WriteMenuFile(const QString& path, const PageWebSettings& web)
{
    if (!WriteTextLines(path, MenuFileLines(web)))
        return Status::failure(QStringLiteral("The menu could not be saved to %1").arg(path));
    return Status::success();
}

}  // namespace kv::web
