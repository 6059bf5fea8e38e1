#pragma once

#include "pixels/Bitmap.h"

#include <QString>

struct AppContext;
struct TCollageGraphic;
class MenuHost;

// Copies of the page for use elsewhere, put on the desktop's clipboard as pictures: the
// whole page ("Copy All"), and the part of the page under a media guide, composed from
// the guide upward on a transparent page, to be pasted as the picture of its holder.

// The guide kinds of [Copy Media Guide]: the row (two leading blanks), the name used in
// the message, and the kind's holder types. Unknown rows give nothing.
struct GuideCopyKind
{
    const char* row;
    const char* name;
    int holderTypeLow;
    int holderTypeHigh;
};
const GuideCopyKind* GuideCopyKindOfRow(const QString& row);

// "Copy All": the selection is committed (nothing stays selected) and the whole page,
// composed at full resolution, goes to the clipboard.
void CopyWholePage(AppContext& app);

// A [Copy Media Guide] row: the top-most guide of the row's kind; the objects above it
// (a "User Selected" guide of holderType 11 itself too) are composed at full resolution
// on a transparent page, and the part under the guide goes to the clipboard, which the
// confirmation then says. A page without such a guide, or a guide without corners, gets
// its message and the clipboard is left as it was. Returns whether a picture was copied.
bool CopyMediaGuide(AppContext& app, MenuHost& host, const QString& row);

// The part of `source` under the guide's corner fractions (times the source's size), at
// that size, on transparency; the empty bitmap when a corner is missing or no number.
Bitmap GuideRegion(const Bitmap& source, const TCollageGraphic& guide);

inline constexpr const char* kGuideCopiedMessage = "Copied to Clipboard.  Paste where needed";
inline constexpr const char* kGuideCoordinatesMessage = "Unable to compute Book Guide Coordinates";
