#pragma once

#include <QString>
#include <QStringList>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform

namespace kv::base {
struct AppContext;
struct KVGlobals;
class PageOperations;
}  // namespace kv::base

namespace kv::pixels {
class Bitmap;
}  // namespace kv::pixels

namespace kv::page {

struct PageDocument;

// The text entry panel of the selected text box, without its window: each control writes
// into the text box's record (or the live controls the panel shows, app.view.canvas.live),
// marks the box changed and draws its live picture again. ActivateTextBox fills the
// controls and keeps the backup that the panel's "X" puts back.

// The smallest and largest sizes the controls give.
inline constexpr int kTextSizeFieldDefault = 16;  // an empty size field counts as this
inline constexpr int kTextSizeOkLimit = 180;
inline constexpr int kTextSizeStepMin = 6;
inline constexpr int kTextSizeStepMax = 256;
inline constexpr int kAutoSizeMin = 16;
inline constexpr int kAutoSizeMax = 180;

inline constexpr const char* kNotForThisObjectMessage =
    "This command does not apply to this type of object";

// The number of the size field: an empty field, or one that holds no whole number,
// counts as 16.
int TextSizeFieldValue(const QString& text);

// OK: the memo and size (cut to 180) go into the record, the multi-selection takes the
// size, colour, family, justification and bold of the text box, and the box is committed.
void TextEntryOK(PageDocument& doc, base::PageOperations& operations);
// "X": the record as it was at activation comes back with no move of it left to undo; a
// text box that never had text is deleted.
void TextEntryClose(PageDocument& doc);
// "+" and "-": one point up (to 256) or down (to 6), with the memo's text.
void TextSizePlus(PageDocument& doc, base::PageOperations& operations);
void TextSizeLess(PageDocument& doc, base::PageOperations& operations);
// "Auto Size": the largest size at which every line of the memo fits the box's width
// (and a single line its height), 16..180.
void AutoSizeTextBox(PageDocument& doc, base::PageOperations& operations);
// The largest size at which `line` fits the selected text box (lineCount lines in all).
float AutoSizeText(PageDocument& doc, const QString& line, int lineCount);
// The check boxes, the justification buttons (1 left, 0 centred) and the font list.
void SetTextBold(PageDocument& doc, base::PageOperations& operations, bool on);
void SetTextItalic(PageDocument& doc, base::PageOperations& operations, bool on);
void SetTextUnderline(PageDocument& doc, base::PageOperations& operations, bool on);
void SetTextOutline(PageDocument& doc, base::PageOperations& operations, bool on);
void SetTextJustify(PageDocument& doc, base::PageOperations& operations, int justify);
void PickFontFamily(PageDocument& doc, base::PageOperations& operations, base::KVGlobals& settings,
                    const QString& family);
// "Clear": empties the memo.
void ClearTextMemo(PageDocument& doc);
// The outline colour swatch and the text colour swatch: refused (error alert) when the
// selection is no text box; otherwise the colour panel opens preset with the outline
// colour, or the colour the panel shows for the text, for that target
// (ColorTarget::TextOutline, ColorTarget::TextColor). The panel's OK puts the colour into
// the record.
void ChooseTextOutlineColor(base::AppContext& app);
void ChooseTextColor(base::AppContext& app);

// A click in the size field lifts a panel that lies low in the window to 16 points above
// (window height / 2 - panel height): the panel's new top.
int TextPanelTopForSizeField(int panelTop, int panelHeight, int windowHeight);

// The families of the panel's font list: the preferred ones (blank lines left out), or
// the system's when the user has chosen none.
QStringList TextPanelFontNames(const base::KVGlobals& settings);

// "Make Image": after the not-reversible question, the selected text box becomes a
// picture object drawn at the page's scale (its frame in page pixels). It keeps its
// picture and render-cache slots; the picture is stored as any picture is, with a JPEG
// copy imgJPG_<pictureSlot>.jpg named in gridSpec. Returns whether it was converted.
bool MakeImageFromTextBox(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations);
// Where both ways from a text box to a picture end: `picture` becomes text box c's stored
// picture and `jpegCopy` its JPEG copy imgJPG_<pictureSlot>.jpg (named in gridSpec); c becomes
// a picture object with its own slots, its extrusion part of the picture, and the
// selection is committed. An alert and false (the text box as it was) when a file could
// not be written.
bool StoreTextBoxAsPicture(PageDocument& doc, platform::Prompter& prompter, int c, const pixels::Bitmap& picture,
                           const pixels::Bitmap& jpegCopy);

}  // namespace kv::page
