#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::page {
struct Page;
struct PageDocument;
class WorkingFolder;
}  // namespace kv::page
namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::pagefile {

// "Composite.spc", the settings text of a page: key=value lines in a fixed order of
// sections (version, page, holders, slideshow, menu, web page colour, book, one block per
// object, banner, family-tree template). Keys are compared trimmed and in upper case; the
// value is everything after the first "=", untrimmed. A line without "=" continues the
// text of the object read last. Unknown keys are ignored, so files of other versions read.

inline constexpr const char* kCompositeMissingMessage = "This Composite File does not exist";
inline constexpr const char* kCompositeReadErrorMessage =
    "An error occurred in reading the KVP Composite File";
inline constexpr const char* kCompositeSurplusMessage =
    "This page file holds more objects, slides, menu items, book pages or template slots "
    "than a page can keep; the extra ones were left out.";

// The longest value a key keeps, in characters.
inline constexpr int kMaxCompositeValueChars = 64000;

// "TRUE" or "FALSE".
QString BoolToText(bool value);
// True exactly when the trimmed, upper-case text is "TRUE".
bool TextToBool(const QString& text);

// An object's text with CR, LF, "%" and "=" percent-encoded, so that it fits on one
// line (the key "TextEncoded", which carries the text whole next to "Text").
QString EncodeTextValue(const QString& text);
QString DecodeTextValue(const QString& encoded);

// The holder ratios that writing or reading hands on to the ratio files.
struct HolderRatioSaves
{
    std::optional<float> photo;
    std::optional<float> message;
    std::optional<float> slideshow;
    std::optional<float> book;
};

// The lines of "Composite.spc" for the page. A slide is written only when its picture is
// in `folder`. A tree template's slots are written by every save.
struct CompositeText
{
    QStringList lines;
    HolderRatioSaves ratios;
};
CompositeText ComposeCompositeFile(page::Page& page, const page::WorkingFolder& folder);

// Writes the working folder's "Composite.spc" (whole, through a temporary file) and saves
// the holder ratios. Fails with the reason when the file cannot be written.
base::Status WriteCompositeFile(page::PageDocument& doc, const platform::ProductPaths& paths);

// What reading a settings text did.
struct CompositeReadOutcome
{
    bool stopped = false;         // a value could not be read; lines from `stoppedAtLine` on were not
    int stoppedAtLine = 0;        // 1-based
    bool surplusRecords = false;  // records past the page's limits were left out
    HolderRatioSaves ratios;
};

// The lines of a settings file: UTF-8 (Latin-1 when the bytes are no UTF-8), lines ended
// by LF, CR or CR LF.
QStringList SplitCompositeText(const QByteArray& bytes);

// Reads settings lines into the page, which first becomes a new page as a reset makes it
// (ResetPageSettings), with the background colour and shadow direction of a fresh Page. Picture slots that are out of range or taken twice get a free
// slot; with `folder`, any picture already stored under that slot is removed, so the
// object's picture counts as missing.
CompositeReadOutcome ReadCompositeText(page::Page& page, const QStringList& lines,
                                       const page::WorkingFolder* folder = nullptr);

// Reads the working folder's "Composite.spc" into the page and shows the messages: the
// file missing, reading stopped, records left out. Saves the holder ratios read.
void ReadCompositeFile(page::PageDocument& doc, const platform::ProductPaths& paths, platform::Prompter& prompter);

}  // namespace kv::pagefile
