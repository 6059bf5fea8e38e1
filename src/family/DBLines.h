#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

namespace kv::family {

// The lines of the family database as loaded: the whole text once, in UTF-8 with every line
// ended by a line feed (exactly the bytes "DBFile.sdb" is written with), and where each
// line starts. A database of 100,000 persons has two million lines; one string per line
// would take several times the file, this takes the file and eight bytes a line.
//
// A line is decoded to a QString only when asked for. Positions are line numbers, as the
// record locator and the window use them.
//
// Records are found through an index of the lines that can be tags, made in one pass the
// first time it is asked for after the lines were loaded or changed: a tree of 63 persons
// then costs 63 look-ups, not 63 scans of the database. The index is made on first use
// from a const object, so lines shared between threads must have it made (`tagLines`)
// before they are shared.
class DBLines
{
public:
    DBLines() = default;
    DBLines(const DBLines& other);
    DBLines& operator=(const DBLines& other);
    DBLines(DBLines&& other) noexcept = default;
    DBLines& operator=(DBLines&& other) noexcept = default;
    // From separate lines (a small database, a test). Each line is kept as one entry even
    // when it holds a line end, as a list of strings would; the written file splits it.
    DBLines(const QStringList& lines);  // NOLINT(google-explicit-constructor)

    // From a database file's bytes, split at every line end (LF, CRLF or CR). A byte-order
    // mark decides the encoding; otherwise UTF-8, and files written in a single-byte
    // Windows encoding by older versions are read as such. Bytes that are already in the
    // held form (UTF-8 with line feeds, as every database this program writes) are kept
    // without a copy.
    static DBLines fromFileBytes(QByteArray bytes);

    int size() const { return int(mStarts.size()); }
    bool isEmpty() const { return mStarts.empty(); }
    void clear();

    QString line(int i) const { return QString::fromUtf8(utf8Line(i)); }
    QString operator[](int i) const { return line(i); }
    // The line's bytes, without its line feed; valid until the lines are changed.
    QByteArrayView utf8Line(int i) const;
    // The lines first .. first + count - 1 (clipped to the lines there are).
    QStringList mid(int first, int count) const;
    QStringList toStringList() const { return mid(0, size()); }

    // Position of the first line from `from` on that equals `line` exactly; -1 when none.
    int indexOf(const QString& line, int from = 0) const;

    // The first line that is exactly "[content]"; -1 when none.
    int contentStart() const;
    // The positions, in order, of the lines after contentStart() that read `text` once
    // trimmed of the characters of code 32 and below at both ends. Only lines beginning
    // with "[" (after that trim) are indexed: the record tags and "[content:end]".
    std::span<const int> tagLines(QByteArrayView text) const;

    // Replaces `count` lines from `first` on by `lines` (an insertion when count is 0).
    void replace(int first, int count, const QStringList& lines);
    void insert(int at, const QStringList& lines) { replace(at, 0, lines); }
    void remove(int first, int count) { replace(first, count, {}); }

    // The text as the file holds it: every line followed by "\n".
    const QByteArray& utf8() const { return mText; }

private:
    struct TagIndex;
    const TagIndex& tagIndex() const;

    QByteArray mText;
    std::vector<qsizetype> mStarts;  // where each line begins in mText
    // Views into mText: dropped on every change and on a copy (which may move the text).
    mutable std::shared_ptr<const TagIndex> mTags;
};

}  // namespace kv::family
