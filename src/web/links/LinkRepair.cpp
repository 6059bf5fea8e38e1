/*
 * Finds the page names that links in HTML pages point to, and rewrites one such name to another in
 * local files or in pages held by a server. Both repairs check the two names first, then pass the
 * pages one at a time through ReplaceLinkName and write back only a page in which something was
 * replaced. The first page that fails ends the run, and the result still counts the pages changed
 * before it. Gathering and replacing split a page into lines with the same helper, so both see the
 * same text.
 */
#include "web/links/LinkRepair.h"

#include "web/WebSettings.h"
#include "web/html/ActionPage.h"

#include "web/links/ServerQueries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace kv::web {

namespace {

constexpr int kMaxLinkText = 256;

// The lines of a page without their line ends; a line feed ends a line, and a carriage
// return just before it belongs to the line end. A page ending in a line feed has no
// empty last line.
QList<QByteArray> pageLines(const QByteArray& page)
{
    // An empty page splits into one empty piece, which is dropped below, so it has no lines.
    // "a\r\nb\n" splits into "a\r", "b" and "", and ends as "a" and "b".
    QList<QByteArray> lines = page.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        // Only one carriage return belongs to the line end; a second one before it stays as text.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// A page name as a server folder lists it: one plain file name, nothing that could lead
// out of the folder it is fetched into.
bool isBarePageName(const QString& name)
{
    // The two dot names hold no forbidden character, so the loop below would let them through.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == u'/' || u == u'\\' || u == u':')
            return false;
    }
    return true;
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    // The bytes go to a temporary file that replaces the target only on commit. A failed open or a
    // short write skips the commit, and the old file stays.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Both names are given and the new one is a page name the Action Page window would take:
// it goes into href attributes as it is.
bool namesUsable(const QString& oldName, const QString& newName, LinkRepairResult& result)
{
    // The order gives an empty name the "missing" message rather than the page name one. The
    // result must come in without errors, since its list decides the answer.
    if (oldName.isEmpty() || newName.isEmpty())
        result.errors << QLatin1String(kLinkRepairFieldsMissing);
    else if (!IsActionPageName(newName))
        result.errors << QLatin1String(kPageNameMessage);
    return result.errors.isEmpty();
}

// A page file name is whole when nothing that can belong to a file name stands before it:
// "old.html" in "xold.html" or "my-old.html" names another page.
bool startsName(const QByteArray& line, qsizetype at)
{
    if (at == 0)
        return true;
    const char c = line[at - 1];
    // Each byte of a non-ASCII UTF-8 character is 0x80 or above, so one byte is enough to judge
    // and nothing is decoded. The cast is needed because char may be signed.
    const bool partOfName = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || (static_cast<unsigned char>(c) >= 0x80);
    return !partOfName;
}

QByteArray pageFileName(const QString& linkName)
{
    return linkName.toUtf8() + ".html";
}

}  // namespace

void GatherLinkNames(const QByteArray& page, QStringList& names)
{
    static const QByteArray href = "href=\"";
    for (const QByteArray& bytes : pageLines(page)) {
        if (!bytes.contains("href="))
            continue;
        if (bytes.contains("href=\"#") || bytes.contains("href=\"http") ||
            bytes.contains("href=\"java"))
            continue;
        // A line with href= but no double quote after it, such as href='a.html', gets past the
        // tests above and is dropped here.
        const qsizetype at = bytes.indexOf(href);
        if (at < 0)
            continue;
        // For href="news.html#top" the text is cut at the quote to news.html#top and then at
        // ".html" to news. The quote is cut first so that a ".html" later in the line is not taken
        // for this link's.
        const QString line = QString::fromUtf8(bytes.mid(at + href.size()));
        QString target = line.left(kMaxLinkText);
        const qsizetype quote = target.indexOf(u'"');
        if (quote >= 0)
            target.truncate(quote);
        const qsizetype html = target.indexOf(QLatin1String(".html"));
        const QString name = html >= 0 ? target.left(html) : QString();
        if (!names.contains(name))
            names << name;
    }
}

bool GatherLinkNamesFromFile(const QString& pagePath, QStringList& names)
{
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Names are added to the list passed in, so calls over several files build one list without
    // duplicates.
    GatherLinkNames(file.readAll(), names);
    return true;
}

QByteArray ReplaceLinkName(const QByteArray& page, const QString& oldName, const QString& newName,
                           bool* changed)
{
    const QByteArray from = pageFileName(oldName);
    const QByteArray to = pageFileName(newName);
    bool any = false;
    QByteArray out;
    out.reserve(page.size() + 64);
    for (QByteArray line : pageLines(page)) {
        QByteArray replaced;
        qsizetype done = 0;
        // A refused occurrence leaves `done` where it was, so its bytes are copied with the next
        // piece. With old and new as names, "xold.html old.html" refuses the hit at 1 and takes
        // the one at 10: "xold.html " and "new.html" are added and `done` becomes 18.
        for (qsizetype at = line.indexOf(from); at >= 0; at = line.indexOf(from, at + from.size())) {
            if (!startsName(line, at))
                continue;
            replaced += line.mid(done, at - done) + to;
            done = at + from.size();
            any = true;
        }
        if (done > 0)
            line = replaced + line.mid(done);
        out += line;
        out += '\n';
    }
    // The returned bytes can differ from the page in their line ends alone, so callers must go by
    // this flag and not compare the two.
    if (changed)
        *changed = any;
    return out;
}

LinkRepairResult RepairLocalLinks(const QStringList& pagePaths, const QString& oldName,
                                  const QString& newName,
                                  const std::function<void(const QString&)>& progress)
{
    LinkRepairResult result;
    if (!namesUsable(oldName, newName, result))
        return result;
    for (const QString& path : pagePaths) {
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        if (progress)
            progress(info.fileName());
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly)) {
            result.errors << QLatin1String(kLinkRepairIncomplete);
            result.failedPage = info.fileName();
            return result;
        }
        bool changed = false;
        const QByteArray repaired = ReplaceLinkName(source.readAll(), oldName, newName, &changed);
        // Closed before the write, because some platforms refuse to rename a file over one that is
        // open.
        source.close();
        if (!changed)
            continue;
        if (!writeWhole(path, repaired)) {
            result.errors << QLatin1String(kLinkRepairIncomplete);
            result.failedPage = info.fileName();
            return result;
        }
        ++result.pagesChanged;
    }
    return result;
}

LinkRepairResult RepairServerLinks(ServerQueries& server, const QString& folder,
                                   const QStringList& pages, const QString& oldName,
                                   const QString& newName,
                                   const std::function<void(const QString&)>& progress)
{
    LinkRepairResult result;
    if (!namesUsable(oldName, newName, result))
        return result;
    // Puts a specific message, if there is one, before the general one. The result is returned as
    // a copy and keeps its count of pages already stored.
    const auto fail = [&result](const QString& page, QStringList messages) {
        messages << QLatin1String(kLinkRepairIncomplete);
        result.errors = messages;
        result.failedPage = page;
        return result;
    };
    // The folder and what is left in it are deleted on every return from here.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(QString(), {});
    const QString downloaded = scratch.filePath(QStringLiteral("tempdl.html"));
    for (const QString& page : pages) {
        const QString fileName = page + QLatin1String(".html");
        // Checked before the name becomes part of a path or reaches the server.
        if (!isBarePageName(page))
            return fail(fileName, {});
        // All pages share this download path. Without the removal, a download that leaves no file
        // would let the previous page's bytes pass for this page's.
        QFile::remove(downloaded);
        if (!server.downloadPage(folder, page, downloaded))
            return fail(fileName, {});
        QFile source(downloaded);
        // A download that reports success but leaves no file is passed over, not counted as a
        // failure.
        if (!source.exists())
            continue;
        if (progress)
            progress(page);
        if (!source.open(QIODevice::ReadOnly))
            return fail(fileName, {});
        bool changed = false;
        const QByteArray repaired = ReplaceLinkName(source.readAll(), oldName, newName, &changed);
        source.close();
        if (!changed)
            continue;
        const QString rewritten = scratch.filePath(fileName);
        if (!writeWhole(rewritten, repaired))
            return fail(fileName, {});
        const bool stored = server.storePage(folder, rewritten);
        // Removed before the outcome is looked at, so the rewritten page goes in both cases.
        QFile::remove(rewritten);
        if (!stored)
            return fail(fileName, {QLatin1String(kLinkRepairStoreFailed) + fileName});
        ++result.pagesChanged;
    }
    return result;
}

// Gives "Links have been repaired: 1 page changed" for 1, and "pages" for any other count, 0
// included.
QString LinkRepairDoneMessage(int pagesChanged)
{
    return QStringLiteral("%1: %2 %3 changed")
        .arg(QLatin1String(kLinksRepaired))
        .arg(pagesChanged)
        .arg(pagesChanged == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
}

}  // namespace kv::web
