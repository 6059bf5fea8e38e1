/*
 * Draws the lines of a person's record into bitmaps and passes them on. The drawing functions work
 * from the lines they are given and show no messages; the two entry functions at the end turn away
 * an empty record, show the messages and fill the clipboard. The record picture stops at the
 * clipboard, while the list picture goes on from there to the page.
 */
#include "family/pictures/RecordPictures.h"

#include "base/AppContext.h"
#include "family/PersonNames.h"
#include "page/ObjectCommands.h"
#include "pixels/Canvas.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

using namespace kv::base;
using namespace kv::platform;
using namespace kv::pixels;

namespace kv::family {

namespace {

constexpr int kRecordPictureWidth = 1000;
constexpr int kMaxListNames = 100;
constexpr QRgb kInk = 0xFF000000;

QFont arial(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// Under the default rounding mode halves go to the even neighbour, so 496.5 gives 496; std::round,
// used for the line widths below, would give 497.
int roundToInt(double v)
{
    return int(std::nearbyint(v));
}

// std::all_of is true for an empty range, so a memo without lines and one with only empty lines
// both count as no record. A line holding a single blank is not empty and makes it a record.
bool noRecord(const QStringList& memoLines)
{
    return std::all_of(memoLines.begin(), memoLines.end(), [](const QString& l) { return l.isEmpty(); });
}

}  // namespace

Bitmap RecordInfoPicture(const QStringList& memoLines)
{
    // The call to memoLines.first() below needs at least one line.
    if (memoLines.isEmpty())
        return {};
    const QFont body = arial(30);
    const QFontMetricsF metrics(body);
    const QString text = memoLines.join(QLatin1Char('\n'));
    // The height the record needs wrapped at the picture's width, with the margins the
    // drawing below leaves.
    const double textHeight =
        metrics.boundingRect(QRectF(0, 0, kRecordPictureWidth, 1e6), Qt::TextWordWrap, text).height();
    int height = roundToInt(textHeight + 20) + 16;
    double widest = 0;
    for (const QString& line : memoLines) {
        const double w = std::round(metrics.horizontalAdvance(line));
        if (w > kRecordPictureWidth)
            height += roundToInt(w / kRecordPictureWidth);
        widest = std::max(widest, w);
    }

    Bitmap picture(kRecordPictureWidth, height);
    {
        Canvas canvas(picture);
        const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
        canvas.fillText(memoLines.first(), QRectF(0, 12, kRecordPictureWidth, 48), arial(40), kInk, topLeft, true);
        canvas.fillText(memoLines.mid(1).join(QLatin1Char('\n')), QRectF(0, 62, kRecordPictureWidth, height - 62),
                        body, kInk, topLeft, true);
    }
    if (widest >= kRecordPictureWidth)
        return picture;
    // The margin is added after the width test: a widest line of 480 px cuts the picture to 496,
    // while one of 990 gives 1006, a little wider than the picture copied into it.
    Bitmap cut(roundToInt(widest) + 16, height);
    {
        Canvas canvas(cut);
        canvas.drawBitmap(picture, QPointF(0, 0));
    }
    return cut;
}

// Finds the first heading, then collects the indented lines under it. A heading with no indented
// line after it gives an empty list, which is not the same answer as std::nullopt for no heading.
std::optional<QStringList> RecordListNames(const QStringList& memoLines, RecordListKind kind)
{
    const bool siblings = kind == RecordListKind::Siblings;
    const QString head = siblings ? QStringLiteral("Siblings:") : QStringLiteral("Children:");
    qsizetype at = -1;
    for (qsizetype i = 0; i < memoLines.size() && at < 0; ++i) {
        // A siblings heading must fill its line apart from outer blanks; a children heading may
        // stand anywhere in one.
        const bool heads = siblings ? memoLines[i].trimmed() == head : memoLines[i].contains(head);
        if (heads)
            at = i;
    }
    if (at < 0)
        return std::nullopt;
    QStringList names;
    for (qsizetype i = at + 1; i < memoLines.size() && names.size() < kMaxListNames; ++i) {
        const QString& line = memoLines[i];
        if (!line.startsWith(QLatin1Char(' ')) || (!siblings && line.contains(QLatin1String("Marriage Date"))))
            break;
        names << line.trimmed();
    }
    return names;
}

// Three names, the widest 300 px, give a picture of 348 by 408: the rows start at y = 180, 260 and
// 340, each rule lies 54 px below the top of its row, and the left rule ends at 394 with the last
// of them. An empty list gives 48 by 168 with just the left rule.
Bitmap RecordListPicture(const QStringList& storedNames)
{
    const QFont font = arial(40);
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& name : storedNames)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    const int n = int(storedNames.size());
    const int width = roundToInt(widest) + 48;
    Bitmap picture(width, 80 * n + 168);
    Canvas canvas(picture);
    for (int i = 1; i <= n; ++i) {
        const double y = 100 + 80.0 * i;
        canvas.fillText(DoNameFlip(storedNames[i - 1]), QRectF(24, y, widest + 40, 80), font, kInk,
                        Qt::AlignLeft | Qt::AlignTop, true);
        canvas.drawLine(QPointF(8, y + 54), QPointF(width, y + 54), kInk, 4);
    }
    canvas.drawLine(QPointF(8, 0), QPointF(8, 100 + 80.0 * n + 54), kInk, 4);
    return picture;
}

bool CopyRecordInfoPicture(Desktop& desktop, Prompter& prompter, const QStringList& memoLines)
{
    if (noRecord(memoLines)) {
        prompter.message(QString::fromLatin1(kNoRecordShownMessage));
        return false;
    }
    const Bitmap picture = RecordInfoPicture(memoLines);
    desktop.setClipboardImage(picture.image());
    return true;
}

bool PasteRecordListPicture(AppContext& app, const QStringList& memoLines, RecordListKind kind)
{
    if (noRecord(memoLines)) {
        app.prompter.message(QString::fromLatin1(kNoRecordShownMessage));
        return false;
    }
    const std::optional<QStringList> names = RecordListNames(memoLines, kind);
    if (!names) {
        if (kind == RecordListKind::Siblings)
            app.prompter.message(QString::fromLatin1(kNoSiblingsMessage));
        return false;
    }
    // The paste takes its picture from the clipboard, so the clipboard has to be filled first;
    // what the user had there is replaced.
    app.desktop.setClipboardImage(RecordListPicture(*names).image());
    page::PasteClipboard(app);
    return true;
}

}  // namespace kv::family
