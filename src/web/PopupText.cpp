/*
 * Keeps each popup text in a numbered file of the page's working folder, while the objects hold
 * only the file name. Reading joins the page-wide style settings with the lines of one object's
 * file. Applying writes a new file, points the object to it and then deletes the old file. Both
 * the choice of a name and the deletion ask NamedByAnyRecord, so a file that another record still
 * names is neither reused nor removed.
 */
#include "web/PopupText.h"

#include "base/Alerts.h"
#include "base/Conversions.h"
#include "base/TextFiles.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

using namespace kv::base;
using namespace kv::page;

namespace kv::web {

namespace {

constexpr int kNameNumbers = 10000;

QString textFileName(int n)
{
    return QStringLiteral("text%1.txt").arg(n);
}

// Looking at the disk alone is not enough: a record may name a file that is missing, and reusing
// that name would give its object this new text.
bool nameIsFree(const PageDocument& doc, const QString& name)
{
    const std::optional<QString> path = doc.folder.filePath(name);
    return path && !QFileInfo::exists(*path) && !NamedByAnyRecord(doc.page, name);
}

// Deletes a working-folder file that no record names any more.
void removeUnnamedFile(PageDocument& doc, const QString& name)
{
    // Callers must take the name out of the record first; otherwise the record itself would still
    // count as a user and the file would stay.
    if (name.isEmpty() || NamedByAnyRecord(doc.page, name))
        return;
    if (const std::optional<QString> path = doc.folder.filePath(name))
        QFile::remove(*path);
}

}  // namespace

QStringList PopupTextLinesOf(const QString& memoText)
{
    // Text of nothing but blanks counts as no text, and ApplyPopupText takes an empty list as a
    // removal.
    if (memoText.trimmed().isEmpty())
        return {};
    QStringList lines = memoText.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// No value means that the file could not be opened; an empty file gives an empty list.
std::optional<QStringList> ReadPopupTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // A single invalid sequence has the whole file decoded again as Latin-1, which has a character
    // for each byte and so cannot fail.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // A byte order mark is not part of the text and would otherwise stay as an invisible first
    // character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // "a\n\n" splits into "a" and two empty strings; dropping the last keeps the one blank line
    // that was really there.
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end closes the last line; it starts no empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

PopupTextFields PopupTextFieldsOf(const PageDocument& doc, int i, bool captionForPopupPhoto)
{
    const PageWebSettings& web = doc.page.webPage;
    PopupTextFields f;
    f.visibleOnOpening = web.popupTextVisible != 0;
    f.closingX = web.popupTextClosingX != 0;
    f.fixedPosition = web.popupTextFixedPosition != 0;
    f.transparent = web.popupTextTransparent != 0;
    f.border = web.popupTextBorder != 0;
    f.bold = web.popupTextBold != 0;
    f.script1 = web.popupTextScript == 1;
    f.script2 = web.popupTextScript == 2;
    f.sizeX = web.popupTextSizeMultiplier;
    // A stored colour outside 0 to 4 falls back to 0.
    f.colorID = web.popupTextDefaultColorID >= 0 && web.popupTextDefaultColorID <= 4
                    ? web.popupTextDefaultColorID
                    : 0;
    // Without a valid object the page-wide settings alone are returned.
    if (!doc.page.isObjectIndex(i))
        return f;
    const TCollageGraphic& g = doc.page.graphic(i);
    f.makeInitialText = g.link.textShowOnOpen != 0;
    // A caption has its own field, whatever the link type. The target is read as a file name only
    // for a popup text link, since other kinds keep other things there, such as an address.
    const QString name = captionForPopupPhoto ? g.link.popupText
                         : g.link.type == LinkType::PopupText ? g.link.target
                                                        : QString();
    // An unreadable file looks the same as no text.
    if (const std::optional<QString> path = doc.folder.filePath(name))
        f.lines = ReadPopupTextFile(*path).value_or(QStringList());
    return f;
}

NumberDraw ClockSeededDraw()
{
    // The generator is held by shared pointer so that copies of the returned function continue one
    // sequence and do not each repeat it.
    auto generator =
        std::make_shared<QRandomGenerator>(quint32(QDateTime::currentMSecsSinceEpoch()));
    return [generator] { return int(generator->bounded(kNameNumbers)); };
}

QString FreePopupTextName(const PageDocument& doc, const NumberDraw& draw)
{
    // The number of attempts is bounded, so a draw that keeps repeating cannot loop forever. The
    // remainder brings a draw of 12345 down to 2345, giving "text2345.txt".
    for (int attempt = 0; attempt < kNameNumbers; ++attempt) {
        const QString name = textFileName(draw() % kNameNumbers);
        if (nameIsFree(doc, name))
            return name;
    }
    // Draws that keep hitting used names: take the first free number instead.
    for (int n = 0; n < kNameNumbers; ++n)
        if (nameIsFree(doc, textFileName(n)))
            return textFileName(n);
    // Empty means that none of the 10000 names is free.
    return {};
}

bool NamedByAnyRecord(const Page& page, const QString& name)
{
    // Records without a link hold empty names, so an empty name would match them by accident.
    if (name.isEmpty())
        return false;
    // Record 0 is the link clipboard: a pasted link names its file again.
    for (int k = 0; k <= page.graphicCount; ++k) {
        const TCollageGraphic& g = page.graphic(k);
        if (g.link.target == name || g.link.popupText == name)
            return true;
    }
    return false;
}

bool ApplyPopupText(PageDocument& doc, platform::Prompter& prompter, int i, bool captionForPopupPhoto,
                    const PopupTextFields& fields, const NumberDraw& draw)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(i))
        return false;
    TCollageGraphic& g = page.graphic(i);

    // No lines means removal. The name leaves the record before the file is deleted, and the
    // page-wide settings stay as they are.
    if (fields.lines.isEmpty()) {
        QString old;
        if (captionForPopupPhoto) {
            // Removing a caption leaves the object's own link type and target untouched.
            old = std::exchange(g.link.popupText, QString());
        } else if (g.link.type == LinkType::PopupText) {
            old = std::exchange(g.link.target, QString());
            g.link.type = LinkType::None;
            g.link.textShowOnOpen = 0;
        }
        removeUnnamedFile(doc, old);
        return true;
    }

    const WorkingFolder folder = doc.folder;
    // A changed text also gets a new name, so the old file stays whole until the object has been
    // switched over.
    const QString name = FreePopupTextName(doc, draw);
    const std::optional<QString> path = folder.filePath(name);
    // The new text is written before the old one goes, so a failed write loses nothing.
    if (!path || !folder.ensureExists() || !WriteTextLines(*path, fields.lines)) {
        ShowAlert(prompter,
                  MessageNaming(QStringLiteral("The popup text could not be saved."),
                                path.value_or(folder.path())),
                  AlertKind::Error);
        return false;
    }
    QString old;
    if (captionForPopupPhoto) {
        old = std::exchange(g.link.popupText, name);
    } else {
        // Only a popup text target names a file to delete; the target of another link kind is
        // simply replaced.
        if (g.link.type == LinkType::PopupText)
            old = g.link.target;
        g.link.type = LinkType::PopupText;
        g.link.target = name;
    }
    // This has to follow the assignment of the new name, or the old one would still be found in
    // use.
    removeUnnamedFile(doc, old);

    // At most one object shows its text on opening, so setting the flag here clears it on the
    // others first. Without the choice only this object's flag changes.
    if (fields.makeInitialText)
        for (int k = 1; k <= page.graphicCount; ++k)
            page.graphic(k).link.textShowOnOpen = 0;
    g.link.textShowOnOpen = BoolToInt(fields.makeInitialText);

    // These settings belong to the page, so the values saved last hold for the popup texts of its
    // other objects too.
    PageWebSettings& web = page.webPage;
    web.popupTextBold = BoolToInt(fields.bold);
    web.popupTextTransparent = BoolToInt(fields.transparent);
    web.popupTextClosingX = BoolToInt(fields.closingX);
    web.popupTextBorder = BoolToInt(fields.border);
    web.popupTextVisible = BoolToInt(fields.visibleOnOpening);
    web.popupTextFixedPosition = BoolToInt(fields.fixedPosition);
    // Script 2 wins if both are set.
    web.popupTextScript = fields.script2 ? 2 : fields.script1 ? 1 : 0;
    web.popupTextSizeMultiplier = fields.sizeX.isEmpty() ? QStringLiteral("1") : fields.sizeX;
    web.popupTextDefaultColorID = fields.colorID;
    return true;
}

}  // namespace kv::web
