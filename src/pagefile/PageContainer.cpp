/*
 * Packs the working folder's files into one page file and unpacks a page file again. For a save,
 * ListPageFiles gathers the paths, PackPageFile picks the build name in the folder, and PackFiles
 * writes the header and then the data. For an open, ReadPageFileContents turns the header into
 * entries with absolute offsets, contentsProblem turns its verdict into a message, and
 * ExtractPageFile writes the entries out. The header must be read and checked before extraction,
 * since extraction relies on its offsets and sizes. Both directions move data through copyBytes,
 * and nothing is remembered between calls.
 */
#include "pagefile/PageContainer.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/FolderOps.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <memory>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace kv::base;
using namespace kv::page;

namespace kv::pagefile {

namespace {

// Copies run in blocks of this size through unbuffered files: whole megabytes read and
// written straight from one buffer keep a pack or unpack near the speed of a plain file
// copy without holding a picture in memory.
constexpr qint64 kCopyBlock = 1 << 20;
// One byte more than the longest header PackFiles writes, so the closing "|" of such a header is
// within the first read.
constexpr qint64 kHeaderSearchBytes = 65536;

// Appends the full path of `name` when it is a plain file in the folder, and otherwise does
// nothing, so callers can offer names that may not exist.
void addIfFile(const WorkingFolder& folder, const QString& name, QStringList& list)
{
    const std::optional<QString> path = folder.filePath(name);
    if (!path)
        return;
    const QFileInfo info(*path);
    // isFile() follows links and is true for a link to a file, so links need their own test to be
    // kept out.
    if (info.isFile() && !info.isSymLink())
        list << *path;
}

// Copies `size` bytes of `from`, starting at `offset`, to the end of `to`; false when a
// read comes back short or a write fails. On Linux the kernel copies the bytes itself,
// as cp does; elsewhere, or where the file systems do not allow it, they go through
// `buffer` in blocks.
bool copyBytes(QFile& from, qint64 offset, QFileDevice& to, qint64 size, QByteArray& buffer)
{
    // `buffer` must hold at least the smaller of `size` and kCopyBlock. `to` must have no bytes
    // waiting in a Qt buffer, because the kernel copy writes straight to its handle and would
    // overtake them.
    qint64 left = size;
#ifdef Q_OS_LINUX
    // The kernel advances this position itself and leaves the read position of `from` alone. The
    // null offset for `to` makes it write at, and advance, that file's own position, which is how
    // successive files end up back to back.
    loff_t position = offset;
    while (left > 0) {
        // One call may copy less than asked, so the loop goes on until nothing is left. Requests
        // are capped at 1 GiB: a file of 1.5 GiB needs at least two calls.
        const ssize_t n = ::copy_file_range(from.handle(), &position, to.handle(), nullptr,
                                            size_t(std::min<qint64>(left, 1 << 30)), 0);
        if (n > 0) {
            left -= n;
            continue;
        }
        if (n == 0)
            return false;  // the file ends early
        // Falling back is allowed only while nothing has been copied. The buffered loop starts
        // again from `offset`, so after a partial kernel copy it would append the first bytes
        // twice. Other errors, such as a full disk, fail at once.
        if (left != size || (errno != EXDEV && errno != ENOSYS && errno != EINVAL
                             && errno != EOPNOTSUPP))
            return false;
        break;  // not offered here: copy through the buffer
    }
    if (left == 0)
        return true;
#endif
    if (!from.seek(offset))
        return false;
    while (left > 0) {
        // The last block is cut to what remains, so bytes of the next packed file are not read:
        // 2,500,000 bytes go as 1,048,576, 1,048,576 and 402,848.
        const qint64 want = std::min(left, kCopyBlock);
        const qint64 got = from.read(buffer.data(), want);
        if (got != want)
            return false;
        if (to.write(buffer.constData(), got) != got)
            return false;
        left -= got;
    }
    return true;
}

// Why a name cannot stand in the header, or "" when it can.
QString headerNameProblem(const QString& name)
{
    for (QChar c : name) {
        // Latin-1 covers exactly the code units up to 0xFF. Halves of a surrogate pair lie above
        // that and are refused too.
        if (c.unicode() > 0xFF)
            return QStringLiteral("it holds a character that a page file cannot keep");
        // These three characters are the header's own separators; a name such as "a,b.jpg" would
        // be split at the wrong comma when read back.
        if (c == u',' || c == u';' || c == u'|')
            return QStringLiteral("it holds \",\", \";\" or \"|\"");
    }
    // Every character is known to fit one byte by now, so the name's length in characters is also
    // its length in bytes.
    if (!WorkingFolder::isBareName(name) || name.size() > kMaxPackedNameBytes)
        return QStringLiteral("it is not a plain file name");
    return {};
}

// Starts from a fresh result, so entries read before the fault was found are not handed on.
PageFileContents damaged(QString problem)
{
    PageFileContents contents;
    contents.kind = PageFileContents::Kind::Damaged;
    contents.problem = std::move(problem);
    return contents;
}

}  // namespace

// Order matters, since PackFiles keeps it in the header and the data. Duplicates are not removed:
// a file that two objects link to is listed twice.
void ListPageFiles(const Page& page, const WorkingFolder& folder, QStringList& list)
{
    list.clear();
    for (int i = 1; i <= page.graphicCount; ++i) {
        // Picture files are named by the object's slot, not by its place `i` among the objects.
        const int id = page.graphic(i).pictureSlot;
        addIfFile(folder, ImgJpgFileName(id), list);
        addIfFile(folder, SmlJpgFileName(id), list);
    }
    for (const char* name : {kCompositeFileName, kPageBackgroundFileName,
                             kReferencePictureFileName, kTemplateTutorialFileName,
                             kPageAudioFileName})
        addIfFile(folder, QLatin1String(name), list);
    for (int i = 1; i <= page.graphicCount; ++i) {
        const TCollageGraphic& g = page.graphic(i);
        switch (g.link.type) {
        // A popup photo can bring two files: besides the target, its popupText is tried as a file
        // name. The other listed link types bring only the target.
        case LinkType::PopupPhoto:
            addIfFile(folder, g.link.target, list);
            if (!g.link.popupText.isEmpty())
                addIfFile(folder, g.link.popupText, list);
            break;
        case LinkType::Audio:
        case LinkType::PopupText:
        case LinkType::Pdf:
        case LinkType::HtmlCode:
        case LinkType::GraphicMessage:
            addIfFile(folder, g.link.target, list);
            break;
        default:
            break;
        }
    }
    const PageWebSettings& web = page.webPage;
    // The count is capped so that the index stays within kMaxMenuItems even if the page claims
    // more. Slots are numbered from 1. The slide and book page loops below follow the same
    // pattern.
    for (int i = 1; i <= std::min(web.menuItemCount, kMaxMenuItems); ++i)
        if (web.menuItemTypes[size_t(i)] == 2 && !web.menuItemLinks[size_t(i)].isEmpty())
            addIfFile(folder, web.menuItemLinks[size_t(i)], list);
    const PageProjectSettings& projects = page.multiPage;
    for (int i = 1; i <= std::min(projects.ssCount, kMaxSlides); ++i)
        addIfFile(folder, projects.slides[size_t(i)].image, list);
    if (projects.bookPageCount > 0) {
        for (int i = 1; i <= std::min(projects.bookPageCount, kMaxBookPages); ++i) {
            const TBookPageRec& book = projects.bookPages[size_t(i)];
            addIfFile(folder, book.BKBGFileSpec, list);
            addIfFile(folder, book.BKimageFileSpec, list);
            addIfFile(folder, book.BKPageAudioLink, list);
        }
        addIfFile(folder, QLatin1String(kCurrentPaperFileName), list);
        addIfFile(folder, QLatin1String(kBookMatchBackgroundFileName), list);
    }
}

Status PackFiles(const QStringList& files, const QString& target)
{
    // Holds the size that went into the header, so the copy pass can be held to exactly that
    // number.
    struct Packed { QString path; qint64 size; };
    std::vector<Packed> packed;
    packed.reserve(size_t(files.size()));
    QByteArray header;
    // The whole header is built and every name and size checked before the output is opened, so a
    // refusal here leaves an existing target as it was.
    for (const QString& path : files) {
        const QFileInfo info(path);
        if (!info.isFile() || info.isSymLink())
            continue;
        const QString name = info.fileName();
        const QString problem = headerNameProblem(name);
        if (!problem.isEmpty())
            return Status::failure(QStringLiteral("The file \"%1\" cannot be saved in a page "
                                                  "file: %2. Rename it and link it again.")
                                       .arg(name, problem));
        const qint64 size = info.size();
        // ReadPageFileContents refuses sizes above 2,147,483,647, so a larger file would give a
        // page file that cannot be opened.
        if (size > std::numeric_limits<qint32>::max())
            return Status::failure(
                QStringLiteral("The file \"%1\" is too large for a page file.").arg(name));
        // A file "a.jpg" of 1200 bytes adds "a.jpg,1200;". toLatin1 loses nothing, as
        // headerNameProblem has already refused characters it could not carry.
        header += name.toLatin1() + ',' + QByteArray::number(size) + ';';
        // The extra 1 is for the closing "|": entries of 65,534 bytes still fit, 65,535 do not.
        if (header.size() + 1 > kMaxPageFileHeaderBytes)
            return Status::failure(
                QStringLiteral("The page holds too many files to be saved in one page file."));
        packed.push_back({path, size});
    }
    header += '|';

    // The file is built beside the target and renamed over it when complete, so a failed
    // pack never leaves a page file whose header and data disagree. It is not synced to
    // disk here: the save copies it to its destination through a file that is.
    const QString part = target + QStringLiteral(".part");
    QFile out(part);
    // Closes before removing, since some platforms will not delete an open file. Callers build the
    // message first, so out.errorString() is read before the close can reset it.
    auto fail = [&](const QString& message) {
        out.close();
        QFile::remove(part);
        return Status::failure(message);
    };
    // A ".part" file left by an interrupted pack would make the NewOnly open below fail.
    QFile::remove(part);
    // Unbuffered is required, not just faster: the header must have reached the file before
    // copyBytes lets the kernel append behind it.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("Unable to write the page file %1: %2")
                        .arg(target, out.errorString()));
    if (out.write(header) != header.size())
        return fail(QStringLiteral("Unable to write the page file %1: %2")
                        .arg(target, out.errorString()));
    QByteArray buffer(int(kCopyBlock), Qt::Uninitialized);
    for (const Packed& p : packed) {
        QFile in(p.path);
        // The header already promised p.size bytes: a file that cannot be read whole, or
        // that grew meanwhile, would leave header and data disagreeing.
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
            || !copyBytes(in, 0, out, p.size, buffer)
            || in.size() != p.size)
            return fail(QStringLiteral("The file \"%1\" could not be read whole while the "
                                       "page file was written.")
                            .arg(QFileInfo(p.path).fileName()));
    }
    if (!out.flush())
        return fail(QStringLiteral("Unable to write the page file %1: %2")
                        .arg(target, out.errorString()));
    out.close();
    // QFile::rename does not overwrite, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::rename(part, target))
        return fail(QStringLiteral("Unable to write the page file %1").arg(target));
    return Status::success();
}

Status PackPageFile(const WorkingFolder& folder, const QStringList& files)
{
    const std::optional<QString> target = folder.filePath(QLatin1String(kPageFileBuildName));
    if (!target)
        return Status::failure(QStringLiteral("There is no working folder."));
    // Removed up front, so that after a failed pack no earlier build stands there to be taken for
    // the new one.
    QFile::remove(*target);
    return PackFiles(files, *target);
}

PageFileContents ReadPageFileContents(const QString& pageFile)
{
    // The kind starts as Unreadable, so a failed open only has to fill in the problem.
    PageFileContents contents;
    QFile file(pageFile);
    if (!file.open(QIODevice::ReadOnly)) {
        contents.problem = file.errorString();
        return contents;
    }
    contents.fileSize = file.size();
    const QByteArray head = file.read(kHeaderSearchBytes);
    // The first "|" ends the header, because a packed name cannot contain one. Any later "|"
    // belongs to the data.
    const qsizetype bar = head.indexOf('|');
    if (bar < 0) {
        contents.kind = PageFileContents::Kind::NotAPageFile;
        return contents;
    }

    // Data starts right after the bar. With "a,3;b,4;|" the bar is at 8, so "a" starts at 9, "b"
    // at 12, and the file must be at least 16 bytes long. A lone "|" is a valid file with no
    // entries.
    qint64 offset = bar + 1;
    qsizetype pos = 0;
    while (pos < bar) {
        const qsizetype semicolon = head.indexOf(';', pos);
        // `head` usually runs on into the data, so a ";" found beyond the bar is not a separator.
        if (semicolon < 0 || semicolon > bar)
            return damaged(QStringLiteral("an entry of the header has no \";\""));
        const QByteArray entry = head.mid(pos, semicolon - pos);
        pos = semicolon + 1;
        const qsizetype comma = entry.indexOf(',');
        if (comma < 0)
            return damaged(QStringLiteral("an entry of the header has no \",\""));
        const QString name = QString::fromLatin1(entry.left(comma));
        const QByteArray sizeText = entry.mid(comma + 1);
        if (name.isEmpty() || name.size() > kMaxPackedNameBytes
            || !WorkingFolder::isBareName(name))
            return damaged(QStringLiteral("the header names a file \"%1\" that is not a plain "
                                          "file name")
                               .arg(name.left(80)));
        // The largest size allowed, 2147483647, has ten digits. Longer text is refused before
        // conversion, and ten digits always fit a qint64, so 9999999999 converts properly and then
        // fails the range test. Signs and spaces fail the digit test.
        bool digits = !sizeText.isEmpty() && sizeText.size() <= 10;
        for (char c : sizeText)
            digits = digits && c >= '0' && c <= '9';
        const qint64 size = digits ? sizeText.toLongLong() : -1;
        if (size < 0 || size > std::numeric_limits<qint32>::max())
            return damaged(QStringLiteral("the size of \"%1\" is not a number").arg(name));
        // The sum cannot overflow: `offset` is within the file or just past the bar, and `size` is
        // below 2 GiB. Bytes after the last entry are accepted.
        if (offset + size > contents.fileSize)
            return damaged(QStringLiteral("the file is shorter than its header says"));
        contents.entries.append({name, size, offset});
        offset += size;
    }
    contents.kind = PageFileContents::Kind::Valid;
    return contents;
}

namespace {

#ifdef Q_OS_LINUX
// Opens the plain file at `path` for writing `size` bytes over it in place, when it is one
// that has no other name; links are not followed.
bool openToWriteOver(const QString& path, qint64 size, QFile& out)
{
    // Without O_CREAT a missing file fails here, and the caller creates it instead.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    // The order protects other files: the length changes only once the opened file proves to be
    // regular with a single name, as a hard-linked one would change under its other name too. The
    // checks use the descriptor, so they concern the very file that is written. On success `out`
    // owns and closes the descriptor.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1
        && ::ftruncate(fd, off_t(size)) == 0
        && out.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}
#endif

}  // namespace

Status ExtractPageFile(const QString& pageFile, const PageFileContents& contents,
                       const WorkingFolder& folder, ExistingFiles existing)
{
    QFile in(pageFile);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Status::failure(in.errorString());
    // Small page files get a small buffer: one of 200,000 bytes allocates 200,000, not a whole
    // megabyte. The lower bound of 1 covers a fileSize of zero.
    QByteArray buffer(int(std::min<qint64>(kCopyBlock, std::max<qint64>(contents.fileSize, 1))),
                      Qt::Uninitialized);
    for (const PackedFileEntry& entry : contents.entries) {
        // Names are resolved through the folder again, as the contents come from the caller.
        // Entries written before a failure stay in the folder.
        const std::optional<QString> path = folder.filePath(entry.name);
        if (!path)
            return Status::failure(QStringLiteral("\"%1\" is not a plain file name").arg(entry.name));
        QFile out;
#ifdef Q_OS_LINUX
        // The result can be ignored: on failure `out` stays closed and the replacing path below
        // takes over.
        if (existing == ExistingFiles::WriteOver)
            openToWriteOver(*path, entry.size, out);
#endif
        // The separate link test is needed because exists() follows links and is false for one
        // whose target is gone, yet that link would still block the exclusive create.
        if (!out.isOpen()) {
            // Whatever stands under the name goes first, a link included, and the new file
            // is created exclusively, so that writing never follows a link out of the folder.
            if (QFileInfo(*path).isSymLink() || QFileInfo::exists(*path))
                QFile::remove(*path);
            out.setFileName(*path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
                return Status::failure(
                    QStringLiteral("Unable to write %1: %2").arg(*path, out.errorString()));
        }
        // Keeps copyBytes' demand on the buffer true even when an entry is larger than the given
        // fileSize suggests.
        if (buffer.size() < std::min(entry.size, kCopyBlock))
            buffer.resize(qsizetype(std::min(entry.size, kCopyBlock)));
        if (!copyBytes(in, entry.offset, out, entry.size, buffer)) {
            out.close();
            // A half-written file must not remain under a name that looks complete.
            QFile::remove(*path);
            return Status::failure(QStringLiteral("Unable to write %1 whole").arg(entry.name));
        }
    }
    return Status::success();
}

bool CopyFileInto(const QString& from, QFileDevice& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QByteArray buffer(kCopyBlock, Qt::Uninitialized);
    return copyBytes(in, 0, to, in.size(), buffer);
}

QString PageFileProblemMessage(const QString& problem, const QString& pageFile)
{
    return problem + QStringLiteral("\n\n") + QDir::toNativeSeparators(pageFile);
}

namespace {

// Why a page file's contents cannot be unpacked, or success for a valid file.
Status contentsProblem(const PageFileContents& contents)
{
    // NotAPageFile and Damaged share one fixed message; the detail in `problem` reaches the user
    // only for Unreadable.
    switch (contents.kind) {
    case PageFileContents::Kind::NotAPageFile:
    case PageFileContents::Kind::Damaged:
        return Status::failure(QLatin1String(kDamagedPageFileMessage));
    case PageFileContents::Kind::Unreadable:
        return Status::failure(QStringLiteral("Unable to read the page file: ") + contents.problem);
    case PageFileContents::Kind::Valid:
        break;
    }
    return Status::success();
}

// Expects contents that contentsProblem has passed. Extracts in the default Replace mode and puts
// the user's wording before the reason.
Status extractChecked(const QString& pageFile, const PageFileContents& contents,
                      const WorkingFolder& folder)
{
    const Status written = ExtractPageFile(pageFile, contents, folder);
    if (!written)
        return Status::failure(QStringLiteral("Unable to open the page file: ") + written.message());
    return Status::success();
}

}  // namespace

Status UnpackPageFileInto(const QString& pageFile, const WorkingFolder& folder)
{
    const PageFileContents contents = ReadPageFileContents(pageFile);
    if (const Status problem = contentsProblem(contents); !problem)
        return problem;
    return extractChecked(pageFile, contents, folder);
}

Status UnpackPageFilesInto(const QString& pageFile, const WorkingFolder& folder, const QStringList& names,
                           PageFileContents& contents)
{
    contents = ReadPageFileContents(pageFile);
    if (const Status problem = contentsProblem(contents); !problem)
        return problem;
    // Filters a copy, so `contents` still lists everything for the caller. Offsets count from the
    // start of the page file, so dropping entries does not shift the others. A wanted name that
    // the file lacks is passed over without an error.
    PageFileContents named = contents;
    named.entries.removeIf([&names](const PackedFileEntry& entry) { return !names.contains(entry.name); });
    return extractChecked(pageFile, named, folder);
}

bool UnpackPageFile(AppContext& app, const QString& pageFile)
{
    const PageFileContents contents = ReadPageFileContents(pageFile);
    // One Status carries either a header problem or a write failure down to the single alert
    // below.
    Status outcome = contentsProblem(contents);
    if (outcome) {
        const WorkingFolder folder = app.doc.folder;
        // ExtractPageFile needs an existing folder, so ensureExists comes after the clearing,
        // whatever that leaves behind.
        if (!ClearFolder(app.paths, app.prompter, folder.path()) || !folder.ensureExists())
            return false;
        outcome = extractChecked(pageFile, contents, folder);
    }
    if (!outcome)
        ShowAlert(app, PageFileProblemMessage(outcome.message(), pageFile), AlertKind::Error);
    return outcome.ok();
}

}  // namespace kv::pagefile
