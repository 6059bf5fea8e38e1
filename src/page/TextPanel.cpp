/*
 * Carries out the text panel's commands on the selected text box. An edit finds the box's record,
 * copies what it needs from the live controls into it, marks the object and the page changed and
 * draws the live picture from the record, so the record must be filled before the drawing.
 * TextEntryOK ends an edit by committing the selection, TextEntryClose by putting back the
 * record's backup while keeping link and geometry. Automatic sizing measures the lines against the
 * selection frame, and the last routines turn the box into a picture object for good.
 */
#include "page/TextPanel.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/KVGlobals.h"
#include "base/Numbers.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "page/Confirmations.h"
#include "page/ObjectPictures.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "page/MoveUndo.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "pixels/JpegFiles.h"
#include "pixels/TextFaces.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

// The text box being edited, or nullptr.
TCollageGraphic* editedTextBox(PageDocument& doc)
{
    // Objects count from 1 and a current index of 0 means no selection. The pointer leads into the
    // page's own record, so what callers write through it takes effect at once.
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c) || page.graphic(c).typeID != ObjectKind::TextBox)
        return nullptr;
    return &page.graphic(c);
}

void markChanged(PageDocument& doc)
{
    // Needs a valid current object: callers make sure of one with editedTextBox first.
    doc.page.object(doc.page.currentGraphic).graphicChanged = true;
    doc.lifecycle.pageChanged = true;
}

// Draws the live picture of the text box again from its record.
void redraw(PageDocument& doc, base::PageOperations& operations)
{
    Page& page = doc.page;
    LiveControls& live = doc.view.canvas.live;
    if (!page.isObjectIndex(page.currentGraphic))
        return;
    live.subImagePicture =
        operations.renderTextBox(page.currentGraphic, TextBoxPictureSize(doc.view, page, live.subImage.size()));
}

// Steps from the number in the size field, not from the record's size. At kTextSizeStepMax a step
// up leaves the number as it is, and likewise a step down at kTextSizeStepMin; a field that is no
// number counts as kTextSizeFieldDefault and is stepped from there.
void stepSize(PageDocument& doc, base::PageOperations& operations, int step)
{
    TCollageGraphic* g = editedTextBox(doc);
    LiveControls& live = doc.view.canvas.live;
    if (!g || live.textMemo.isEmpty())
        return;
    // Colour and text are taken along because redraw reads the record, which may lag behind the
    // controls.
    g->textStyle.color = live.fontColor;
    g->text = live.textMemo;
    int n = TextSizeFieldValue(live.textSizeText);
    if (step > 0 && n <= kTextSizeStepMax - 1)
        ++n;
    else if (step < 0 && n >= kTextSizeStepMin + 1)
        --n;
    live.textSizeText = QString::number(n);
    g->textStyle.fontSize = float(n);
    markChanged(doc);
    redraw(doc, operations);
}

// Sets one style switch in both places that hold it: `set` writes the record, `box` names the live
// control. With an empty memo both still change, but nothing is marked or drawn.
template <typename Set>
void setFlag(PageDocument& doc, base::PageOperations& operations, bool on, bool LiveControls::*box, Set set)
{
    TCollageGraphic* g = editedTextBox(doc);
    if (!g)
        return;
    set(g->textStyle, on);
    doc.view.canvas.live.*box = on;
    if (!doc.view.canvas.live.textMemo.isEmpty()) {
        markChanged(doc);
        redraw(doc, operations);
    }
}

// The face and unit the text box is drawn with (pixels of the page view at the box's
// own scale), so a size that fits here fits when drawn.
QFont measuringFont(const QString& family, int size)
{
    QFont font = TextFace(family);
    // Qt accepts only pixel sizes above zero, hence the floor of 1.
    font.setPixelSize(std::max(1, size));
    return font;
}

}  // namespace

// Only a whole number counts, spaces around it allowed: " 24 " gives 24, while "24.5", "24pt" and
// an empty field give the default. The range is left to the callers, so 0 and negative numbers
// pass through.
int TextSizeFieldValue(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : kTextSizeFieldDefault;
}

void TextEntryOK(PageDocument& doc, base::PageOperations& operations)
{
    Page& page = doc.page;
    LiveControls& live = doc.view.canvas.live;
    TCollageGraphic* g = editedTextBox(doc);
    // The panel closes even when no text box is selected.
    live.textPanelVisible = false;
    if (!g)
        return;
    g->text = live.textMemo;
    int size = TextSizeFieldValue(live.textSizeText);
    // The capped size also goes back into the field, so that field and record agree.
    if (size >= kTextSizeOkLimit + 1) {
        size = kTextSizeOkLimit;
        live.textSizeText = QString::number(size);
    }
    if (doc.view.canvas.hasMultiSelect) {
        // Size and colour come from the live controls; face, alignment and bold come from the
        // edited box's record, where their commands have already put them. Text, italic, underline
        // and outline of the other objects stay their own. Each mark is cleared as it is used, so
        // the multiple selection is over after the loop.
        for (int j = page.graphicCount; j >= 1; --j) {
            PageObject& o = page.object(j);
            if (!o.multiSelect)
                continue;
            o.graphic.textStyle.fontSize = float(size);
            o.graphic.textStyle.color = live.fontColor;
            o.graphic.textStyle.fontFamily = g->textStyle.fontFamily;
            o.graphic.textStyle.justify = g->textStyle.justify;
            o.graphic.textStyle.bold = g->textStyle.bold;
            o.graphicChanged = true;
            o.multiSelect = false;
        }
        doc.view.canvas.hasMultiSelect = false;
        doc.view.canvas.live.multiSelectImageVisible = false;
    }
    g->textStyle.fontSize = float(size);
    g->textStyle.color = live.fontColor;
    markChanged(doc);
    redraw(doc, operations);
    // Comes last, when the record already holds the accepted text and style.
    doc.commitSelection();
}

void TextEntryClose(PageDocument& doc)
{
    Page& page = doc.page;
    LiveControls& live = doc.view.canvas.live;
    live.textPanelVisible = false;
    live.textPanelManuallyClosed = true;
    const int c = page.currentGraphic;
    if (!editedTextBox(doc))
        return;
    // The text box's own text and style come back; no other object's are touched. Its
    // link is not the panel's to take back: the [Link] menu works on the box while the
    // panel is open, and a removed link's files are gone by now. Nor is what was done on the
    // canvas meanwhile: the box keeps its place, size and turn, and their history.
    TCollageGraphic& g = page.graphic(c);
    // Link and geometry are set aside before CopyGraphic, which overwrites the whole record with
    // the backup.
    ObjectLink link = g.link;
    ObjectGeometry geometry = g.geometry;
    CopyGraphic(doc.command.textBoxBackup.graphic, g);
    g.link = std::move(link);
    g.geometry = geometry;
    // While the box is the live object, its frame and turn on the canvas are newer than the
    // record, so they are written over the geometry just put back.
    if (doc.view.canvas.liveObject == c) {
        SetObjectCorners(doc.view, page, c, live.subImage);
        g.geometry.rotation = live.subImageRotation;
    }
    live.hideEnabled = false;
    // The text tested here is the restored one: a box that had no text when its backup was made is
    // removed, whatever was typed since.
    if (page.graphic(c).text.isEmpty()) {
        RemoveEmptyTextBox(doc, c);
        return;
    }
    // The selection is ended here by hand, without commitSelection, which would write the live
    // controls back over the restored record. Both liveObject and currentGraphic go to 0 before
    // the page is composed and the listeners are told.
    page.object(c).graphicChanged = true;
    live.selectionRect.visible = false;
    live.subImageVisible = false;
    live.subImagePicture = Bitmap();
    doc.view.canvas.liveObject = 0;
    page.currentGraphic = 0;
    ComposePage(doc);
    EnableEditButtons(doc, false);
    doc.selectionChanged.notify(doc);
}

void TextSizePlus(PageDocument& doc, base::PageOperations& operations) { stepSize(doc, operations, 1); }
void TextSizeLess(PageDocument& doc, base::PageOperations& operations) { stepSize(doc, operations, -1); }

// Finds the largest size at which one line fits the width of the selection frame, and for a
// one-line text its height too. It sets no font size in the record, but fills in a missing
// initialScreenW and initialZoomFactor. Without a text box it returns kAutoSizeMin.
float AutoSizeText(PageDocument& doc, const QString& text, int lineCount)
{
    Page& page = doc.page;
    TCollageGraphic* g = editedTextBox(doc);
    if (!g)
        return kAutoSizeMin;
    // The added space keeps a little room free at the end of the line.
    const QString line = text + QLatin1Char(' ');
    if (g->geometry.initialScreenW == 0.0f)
        g->geometry.initialScreenW = float(PageImageSize(doc.view, page).width());
    if (g->geometry.initialZoomFactor == 0.0f)
        g->geometry.initialZoomFactor = 1.0f;
    // A zoom of zero or less counts as 1, which keeps the divisions below valid.
    const double zoom = doc.view.zoomFactor > 0 ? doc.view.zoomFactor : 1.0;
    const QRectF box = doc.view.canvas.live.selectionRect.rect;
    // The margin grows with the size the box has now. A frame 500 wide at zoom 2 and a current
    // size of 45 leave 250 - 24 - 2 = 224.
    const double avail = NearestInt(box.width() / zoom) - 24 - std::trunc(g->textStyle.fontSize / 20.0);
    const auto width = [&](int size) {
        return std::round(QFontMetricsF(measuringFont(g->textStyle.fontFamily, size))
                              .horizontalAdvance(line));
    };

    // 16 is the starting size and stays the result when even that is too wide.
    int result = 16;
    int lastTried = 16;
    if (width(16) < avail) {
        int size = 16;
        // Goes up in tens, then in ones. If 43 is the largest size that fits, it passes 26 and 36,
        // fails at 46, then counts up to 43, and lastTried becomes 44. The loop in ones must end,
        // since the size ten higher has already failed. When 396 itself fits, the result is 400.
        while (size + 10 <= 396 && width(size + 10) < avail)
            size += 10;
        lastTried = size + 10;
        if (size + 10 > 396) {
            result = 400;
        } else {
            while (width(size + 1) < avail)
                ++size;
            result = size;
            lastTried = size + 1;
        }
    }
    // Height is checked for a single line only. If the size that ended the search is too tall, the
    // result comes down by ones until its height is below the frame's, but not under 16.
    if (lineCount == 1) {
        const double availH = NearestInt(box.height() / zoom);
        const auto height = [&](int size) {
            return std::round(QFontMetricsF(measuringFont(g->textStyle.fontFamily, size)).height());
        };
        if (height(lastTried) > availH) {
            while (result > 16 && height(result) >= availH)
                --result;
        }
    }
    result = std::min(result, kAutoSizeMax);
    if (lineCount == 1 && result <= 15)
        result = 16;
    return float(result);
}

void AutoSizeTextBox(PageDocument& doc, base::PageOperations& operations)
{
    TCollageGraphic* g = editedTextBox(doc);
    LiveControls& live = doc.view.canvas.live;
    if (!g || live.textMemo.isEmpty())
        return;
    QString memo = live.textMemo;
    // The pairs go first: replacing the single returns first would turn one "\r\n" into two line
    // breaks and add an empty line to the count.
    memo.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = memo.split(QLatin1Char('\n'));
    // A memo that begins with an empty line is left at its size.
    if (lines.first().isEmpty())
        return;
    // The smallest size of all lines wins, so that the widest one fits. A closing line break
    // counts as a line: "Title" is one line and checked for height, "Title" with a break after it
    // is two and is not. The record's size changes only after the loop, so every line is measured
    // with the same margin.
    float size = kAutoSizeMax;
    for (const QString& line : lines)
        size = std::min(size, AutoSizeText(doc, line, int(lines.size())));
    size = std::clamp(size, float(kAutoSizeMin), float(kAutoSizeMax));
    live.textSizeText = QString::number(int(size));
    g->text = live.textMemo;
    g->textStyle.fontSize = size;
    g->textStyle.color = live.fontColor;
    markChanged(doc);
    redraw(doc, operations);
}

void SetTextBold(PageDocument& doc, base::PageOperations& operations, bool on)
{
    setFlag(doc, operations, on, &LiveControls::textBold, [](TextStyle& s, bool v) { s.bold = v; });
}

void SetTextItalic(PageDocument& doc, base::PageOperations& operations, bool on)
{
    setFlag(doc, operations, on, &LiveControls::textItalic, [](TextStyle& s, bool v) { s.italic = v; });
}

void SetTextUnderline(PageDocument& doc, base::PageOperations& operations, bool on)
{
    setFlag(doc, operations, on, &LiveControls::textUnderline,
            [](TextStyle& s, bool v) { s.underline = v; });
}

void SetTextOutline(PageDocument& doc, base::PageOperations& operations, bool on)
{
    // The box gives the outline its first width step or none.
    setFlag(doc, operations, on, &LiveControls::textOutline,
            [](TextStyle& s, bool v) { s.outline = v ? 1 : 0; });
}

void SetTextJustify(PageDocument& doc, base::PageOperations& operations, int justify)
{
    TCollageGraphic* g = editedTextBox(doc);
    if (!g)
        return;
    // Alignment goes into the record alone; no live control is set here.
    g->textStyle.justify = justify;
    if (!doc.view.canvas.live.textMemo.isEmpty()) {
        markChanged(doc);
        redraw(doc, operations);
    }
}

void PickFontFamily(PageDocument& doc, base::PageOperations& operations, base::KVGlobals& settings,
                    const QString& family)
{
    TCollageGraphic* g = editedTextBox(doc);
    if (!g)
        return;
    g->textStyle.fontFamily = family;
    // The face is remembered as the last one chosen even when the memo is empty and nothing is
    // drawn.
    settings.lastFontSelected = family;
    LiveControls& live = doc.view.canvas.live;
    if (live.textMemo.isEmpty())
        return;
    g->textStyle.color = live.fontColor;
    g->text = live.textMemo;
    g->textStyle.fontSize = float(TextSizeFieldValue(live.textSizeText));
    markChanged(doc);
    redraw(doc, operations);
}

void ClearTextMemo(PageDocument& doc)
{
    // Only the control is emptied. The record keeps its text until a command such as TextEntryOK
    // copies the memo into it.
    doc.view.canvas.live.textMemo.clear();
    if (editedTextBox(doc))
        markChanged(doc);
}

void ChooseTextOutlineColor(AppContext& app)
{
    TCollageGraphic* g = editedTextBox(app.doc);
    if (!g) {
        ShowAlert(app, QString::fromLatin1(kNotForThisObjectMessage), AlertKind::Error);
        return;
    }
    // The outline colour is read from the record, whereas the text colour below comes from the
    // live control, where it is held during the edit.
    app.windows.showColorPanel(ColorTarget::TextOutline, g->textStyle.outlineColor);
}

void ChooseTextColor(AppContext& app)
{
    if (!editedTextBox(app.doc)) {
        ShowAlert(app, QString::fromLatin1(kNotForThisObjectMessage), AlertKind::Error);
        return;
    }
    app.windows.showColorPanel(ColorTarget::TextColor, app.view.canvas.live.fontColor);
}

// Keeps the panel's lower edge in the upper half of the window. With a window 900 high and a panel
// of 300 the limit is 150: a top of 200 becomes 134, so the panel ends at 434, 16 above the
// middle; a top of 150 stays.
int TextPanelTopForSizeField(int panelTop, int panelHeight, int windowHeight)
{
    const int limit = windowHeight / 2 - panelHeight;
    return panelTop > limit ? limit - 16 : panelTop;
}

// Offers the preferred fonts in their stored order without blank entries, or the system's fonts
// when none remain.
QStringList TextPanelFontNames(const base::KVGlobals& settings)
{
    QStringList names;
    for (const QString& name : settings.preferredFonts)
        if (!name.trimmed().isEmpty())
            names << name;
    return names.isEmpty() ? settings.systemFonts : names;
}

// Turns text box c into a picture object. The files are written before the record is converted, so
// after a failed store the object is still a text box.
bool StoreTextBoxAsPicture(PageDocument& doc, platform::Prompter& prompter, int c, const Bitmap& picture,
                           const Bitmap& jpegCopy)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(c) || page.graphic(c).typeID != ObjectKind::TextBox)
        return false;
    TCollageGraphic& g = page.graphic(c);
    const WorkingFolder folder = doc.folder;
    const std::optional<QString> copyPath =
        folder.filePath(QStringLiteral("imgJPG_%1.jpg").arg(g.pictureSlot));
    // The path is tested before it is used, and the copy is written after SaveObjectImage so that
    // the slot's imgJPG_ file ends up holding `jpegCopy`.
    if (picture.isEmpty() || !copyPath || !SaveObjectImage(page, folder, picture, g.pictureSlot) ||
        !pixels::SaveBitmapFile(jpegCopy, *copyPath, 90)) {
        ShowAlert(prompter, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
        return false;
    }
    // The object keeps its own render-cache slot: it is redrawn there as a picture. Its
    // extrusion is now part of the picture, so the compositor adds none.
    g.typeID = ObjectKind::Picture;
    g.isLoadedPhoto = true;
    g.isMask = false;
    g.isGrid = false;
    g.isFrame = false;
    g.isLine = false;
    g.threeD.type = 1;
    g.threeD.depth = 0;
    // For the converted object gridSpec holds the path of its picture file.
    g.gridSpec = *copyPath;
    LiveControls& live = doc.view.canvas.live;
    live.textPanelVisible = false;
    live.subImagePicture = picture;
    live.subImageVisible = true;
    page.object(c).graphicChanged = true;
    doc.lifecycle.pageChanged = true;
    // The live picture is already the new one at this point, and listeners hear of the change only
    // after the commit.
    doc.commitSelection();
    doc.objectsChanged.notify(doc);
    return true;
}

bool MakeImageFromTextBox(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations)
{
    Page& page = doc.page;
    // The box is checked first, so the question appears only when there is something to convert; a
    // refusal changes nothing.
    if (!editedTextBox(doc) || !DoNonReversibleOperation(doc, prompter, QString::fromLatin1(kNotReversibleQuestion)))
        return false;
    LiveControls& live = doc.view.canvas.live;
    live.textPanelVisible = false;
    const int c = page.currentGraphic;
    const QSize size = TextBoxPictureSize(doc.view, page, live.selectionRect.rect.size());
    // The live drawing leaves a texture out; the picture keeps it.
    live.renderTextTexture = true;
    const Bitmap picture =
        operations.renderTextBox(c, size);
    // Switched off before the store, so that both its success and its failure leave the live
    // drawing without texture again.
    live.renderTextTexture = false;
    if (!StoreTextBoxAsPicture(doc, prompter, c, picture, picture))
        return false;
    ComposePage(doc);
    return true;
}

}  // namespace kv::page
