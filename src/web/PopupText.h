#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct Page;
struct PageDocument;
}  // namespace kv::page

namespace kv::web {

// The fields of the popup text dialog. The text is the object's (a popup text link, or
// the caption text of a popup photo); "Make This Initial Text" is the object's; the rest
// are the page's popup text settings.
struct PopupTextFields
{
    QStringList lines;  // empty: no text
    bool makeInitialText = false;
    bool visibleOnOpening = true;
    bool closingX = false;
    bool fixedPosition = false;
    bool transparent = true;
    bool border = false;
    bool bold = false;
    bool script1 = false;
    bool script2 = false;
    QString sizeX = QStringLiteral("1");
    int colorID = 0;  // 0 black, 1 white, 2 red, 3 blue, 4 green
};

// The memo's text as lines: a text of blanks and line ends only is no text.
QStringList PopupTextLinesOf(const QString& memoText);

// A text file the user picked, or one of the working folder: read as UTF-8, or as
// Latin-1 when it is not valid UTF-8 (a plain "ANSI" text). Nothing when it cannot be read.
std::optional<QStringList> ReadPopupTextFile(const QString& path);

// The dialog's pre-fill for object i: its text file (the caption text's for a popup
// photo's caption, else the popup text link's), its initial-text flag and the page's
// settings. A missing or unreadable file gives no text.
PopupTextFields PopupTextFieldsOf(const page::PageDocument& doc, int i, bool captionForPopupPhoto);

// Draws a number 0..9999 for a new text file's name.
using NumberDraw = std::function<int()>;
NumberDraw ClockSeededDraw();

// A name "text<n>.txt" that no file of the working folder has and no record names (as a
// link target or a caption text, the link clipboard included); "" when none is free.
QString FreePopupTextName(const page::PageDocument& doc, const NumberDraw& draw);

// A working-folder file that a record still names (as a link target or a caption text).
bool NamedByAnyRecord(const page::Page& page, const QString& name);

// "OK" on object i. With no text: the caption text (caption case) or the popup text link
// is removed with its file, the link even when its file is gone; the page's settings stay.
// With text: the text is written under a new free name, which the object then names (a
// popup text link, or the caption text); the file it named before goes unless another
// record names it; the initial-text flag becomes the object's alone (or is cleared); the
// page's popup text settings take the dialog's. A text that cannot be written is reported
// and changes nothing. False when nothing was stored.
bool ApplyPopupText(page::PageDocument& doc, platform::Prompter& prompter, int i, bool captionForPopupPhoto,
                    const PopupTextFields& fields, const NumberDraw& draw);

}  // namespace kv::web
