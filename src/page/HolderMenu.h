#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// Media holders and guides as the menus reach them.

// Adds one holder or guide of the kind (holderType), or says why not.
void AddMediaHolder(AppContext& app, MenuHost& host, int holderType);

// The holder kind of a [Media Holders] row (0 for any other text) and, for the video
// rows, the video orientation it chooses (0 horizontal, 1 vertical; -1 for the others).
struct HolderRow
{
    int holderType = 0;
    int videoOrientation = -1;
};
HolderRow HolderTypeOfRow(const QString& row);

// A second-level row, whatever section it came from: a [Media Holders] row sets the video
// orientation it names and adds its holder; any other row does nothing.
void AddMediaHolderRow(AppContext& app, MenuHost& host, const QString& row);

// [Media Holder Guide]: adds the guide that matches a holder on the page. The guide is
// matched to the page as committed, so the live selection goes into its record first.
void AddHolderGuide(AppContext& app, MenuHost& host, const QString& row);

// [Book Page Guide]: the guide of a standard book (holder kind 8) or of a book that opens
// up and down (9).
void AddBookPageGuide(AppContext& app, MenuHost& host, const QString& row);
