/*
 * Turns the text of a holder or guide menu row into a kind number, and for the video rows an
 * orientation as well, and passes the number to AddMediaHolder; a text that matches no row ends
 * without a call.
 */
#include "page/HolderMenu.h"

#include "base/AppContext.h"
#include "base/MenuState.h"
#include "page/PageDocument.h"

HolderRow HolderTypeOfRow(const QString& row)
{
    struct Row { const char* row; HolderRow holder; };
    static constexpr Row kRows[] = {
        {"Slideshow Holder", {1, -1}},     {"Photo Holder", {2, -1}},
        {"Menu Photo Holder", {16, -1}},   {"PDF Holder", {5, -1}},
        {"Popup Text Holder", {3, -1}},    {"Horiz. Video Holder", {4, 0}},
        {"Vert. Video Holder", {4, 1}},    {"Embedded Page Holder", {12, -1}},
        {"Graphic Message Holder", {6, -1}}, {"Book Holder", {7, -1}},
    };
    for (const Row& r : kRows)
        if (row == QLatin1String(r.row))
            return r.holder;
    // An unknown text gives the defaults, kind 0 and orientation -1, and AddMediaHolderRow returns
    // on that 0 before it touches the menu state.
    return {};
}

void AddMediaHolderRow(AppContext& app, MenuHost& host, const QString& row)
{
    const HolderRow holder = HolderTypeOfRow(row);
    if (holder.holderType == 0)
        return;
    // Only the video rows carry 0 or 1 here: "Vert. Video Holder" stores 1 and passes kind 4,
    // while "PDF Holder" leaves the stored orientation alone.
    if (holder.videoOrientation >= 0)
        app.menus.videoOrientation = holder.videoOrientation;
    AddMediaHolder(app, host, holder.holderType);
}

void AddBookPageGuide(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Standard Book"))
        AddMediaHolder(app, host, 8);
    else if (row == QLatin1String("Open Up/Dn Book"))
        AddMediaHolder(app, host, 9);
}

// Holders and guides are page objects; adding them waits for the object records.

void AddMediaHolder(AppContext&, MenuHost&, int) {}

void AddHolderGuide(AppContext& app, MenuHost&, const QString&)
{
    if (app.page.currentGraphic > 0 && app.services.registerSelectedGraphic)
        app.services.registerSelectedGraphic(app);
}
