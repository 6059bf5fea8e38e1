#pragma once

#include "base/Result.h"

#include <QList>
#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct Page;
class WorkingFolder;
}  // namespace kv::page

namespace kv::pagefile {

// The page file (".kvp"): a header of entries "<name>,<size>;" closed by "|", one byte per
// character (Latin-1), then the bytes of each packed file back to back in header order.
// There is no magic number, version or checksum; the header lies within the first
// 65,536 bytes.

inline constexpr const char* kPageFileBuildName = "projectFile.kvp";
inline constexpr const char* kCompositeFileName = "Composite.spc";
inline constexpr const char* kPageBackgroundFileName = "_img_00.png";
inline constexpr const char* kReferencePictureFileName = "refBMP.jpg";
inline constexpr const char* kTemplateTutorialFileName = "TemplateTutorial.txt";
inline constexpr const char* kPageAudioFileName = "audio.mp3";
inline constexpr const char* kCurrentPaperFileName = "CurrentPaper.jpg";
inline constexpr const char* kBookMatchBackgroundFileName = "BKMatchBG.jpg";

// The header may not reach past this many bytes ("|" included), so that a reader that
// looks for the "|" in the first 65,536 bytes always finds it.
inline constexpr int kMaxPageFileHeaderBytes = 65535;
// The longest packed file name, in bytes.
inline constexpr int kMaxPackedNameBytes = 255;

inline constexpr const char* kDamagedPageFileMessage =
    "This page file is damaged and cannot be opened.";

// The files of the page in the order the page file keeps them, as full paths in the
// working folder: each object's "imgJPG_"/"smlJPG_" pictures, "Composite.spc",
// "_img_00.png", "refBMP.jpg", "TemplateTutorial.txt", "audio.mp3", the link files of
// the objects, the menu photos, the slides, and (with book pages) each book page's
// files with "CurrentPaper.jpg" and "BKMatchBG.jpg". Only regular files that exist are
// listed; a name that is not a bare file name names nothing and is left out.
void ListPageFiles(const page::Page& page, const page::WorkingFolder& folder, QStringList& list);

// Writes a page file at `target` from the listed files (full paths). Files that are
// missing, or are not regular files, are left out. Refuses, writing nothing, a file whose
// name the header cannot carry (a character above U+00FF, or ",", ";", "|"), a file of
// 2 GB or more, and a header longer than kMaxPageFileHeaderBytes. A file that changes
// size while it is packed fails the pack. The target is replaced only when complete.
base::Status PackFiles(const QStringList& files, const QString& target);

// Writes the working folder's "projectFile.kvp" from the list of ListPageFiles.
base::Status PackPageFile(const page::WorkingFolder& folder, const QStringList& files);

// One packed file: its header name, size and where its bytes start in the page file.
struct PackedFileEntry
{
    QString name;
    qint64 size = 0;
    qint64 offset = 0;
};

// What a page file holds, or why it cannot be read.
struct PageFileContents
{
    enum class Kind {
        Valid,
        NotAPageFile,  // no "|" in the first 65,536 bytes
        Damaged,       // a header that is malformed or promises more data than there is
        Unreadable,    // the file cannot be opened or read
    };
    Kind kind = Kind::Unreadable;
    QString problem;  // what is wrong, for Damaged and Unreadable
    QList<PackedFileEntry> entries;
    qint64 fileSize = 0;
};

// Reads and checks the whole header: every name a bare name of at most 255 bytes, every
// size plain decimal digits within 32 bits, every entry with its "," and ";", and the
// data long enough for every entry.
PageFileContents ReadPageFileContents(const QString& pageFile);

// What ExtractPageFile does with a file that stands under an entry's name.
enum class ExistingFiles {
    Replace,  // removed (a link as a link), and the entry written to a new file
    // A plain file that has no other name is written over and cut to the entry's size: the
    // kernel reuses its pages in memory instead of freeing the old file's and filling new
    // ones (for a page of photographs, half a gigabyte each way). Anything else is
    // replaced.
    WriteOver,
};

// Writes the files of a checked page file into `folder` (which must exist), in place of
// files of the same names. A name listed twice is written twice.
base::Status ExtractPageFile(const QString& pageFile, const PageFileContents& contents,
                       const page::WorkingFolder& folder, ExistingFiles existing = ExistingFiles::Replace);

// Appends the whole of `from` to `to` (open for writing), the kernel copying the bytes
// where it can, as cp does (a page file of photographs is hundreds of megabytes): false
// when `from` cannot be read whole or a write fails.
bool CopyFileInto(const QString& from, QFileDevice& to);

// The message for a page file that cannot be opened: what went wrong, then the file.
QString PageFileProblemMessage(const QString& problem, const QString& pageFile);

// Checks a page file whole and writes its files into `folder` (which must exist). Fails,
// with the message for the user (without the file's name), on a file that is no page
// file or is damaged (kDamagedPageFileMessage), that cannot be read, or whose files cannot
// be written.
base::Status UnpackPageFileInto(const QString& pageFile, const page::WorkingFolder& folder);

// The same check of the whole file, writing into `folder` only the files named in `names`;
// `contents` receives what the file holds, for the rest to be written later.
base::Status UnpackPageFilesInto(const QString& pageFile, const page::WorkingFolder& folder,
                                 const QStringList& names, PageFileContents& contents);

// Opens a page file into the working folder: a file that is no page file, is damaged or
// cannot be read is reported, naming it, and changes nothing. Otherwise empties the
// working folder and writes the packed files into it; a write failure is reported.
bool UnpackPageFile(base::AppContext& app, const QString& pageFile);

}  // namespace kv::pagefile
