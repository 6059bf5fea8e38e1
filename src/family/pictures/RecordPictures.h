#pragma once

#include "pixels/Bitmap.h"

#include <QStringList>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Desktop;
class Prompter;
}  // namespace kv::platform

namespace kv::family {

// Pictures of the record shown in the database window (its memo's lines, the person's
// stored name first): the whole record as text, and a ruled list of the person's siblings
// or children. Both are drawn black on a transparent background.

inline const char* const kNoRecordShownMessage =
    "No record is displayed.  Select from the index and then retry.";
inline const char* const kNoSiblingsMessage = "This record has no siblings.";

// The record picture: 1000 px wide, the name in Arial 40 over the other lines in Arial 30,
// wrapped; as high as the wrapped text needs. When every line is narrower than 1000 px the
// picture is cut to the widest line + 16. Empty for no lines.
pixels::Bitmap RecordInfoPicture(const QStringList& memoLines);

enum class RecordListKind { Siblings, Children };

// The stored names of the list, or nothing when the record has no such list (no line
// "Siblings:", no line holding "Children:"). Siblings are the lines after the first
// "Siblings:" that begin with a blank, up to the first that does not (the notes that follow
// are never names); children are those after the first "Children:", which also end at a
// "Marriage Date" line, so only the first marriage's children are read. At most 100.
std::optional<QStringList> RecordListNames(const QStringList& memoLines, RecordListKind kind);

// The list picture of n names: as wide as the widest stored name in Arial 40 + 48, 80 n +
// 168 high; each name in its display form over a 4 px rule, and a rule down the left side.
pixels::Bitmap RecordListPicture(const QStringList& storedNames);

// "Info Image": the record picture onto the clipboard. False (after the message) when no
// record is shown.
bool CopyRecordInfoPicture(platform::Desktop& desktop, platform::Prompter& prompter, const QStringList& memoLines);

// "Siblngs Image" and "Children Image": the list picture onto the clipboard and from there
// onto the page as a new picture. False when no picture was made (a message says why,
// except for a record without children, which the window passes over quietly).
bool PasteRecordListPicture(base::AppContext& app, const QStringList& memoLines, RecordListKind kind);

}  // namespace kv::family
