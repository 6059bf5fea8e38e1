#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

namespace kv::family {

// The lines of the family database as loaded: the whole text once, in UTF-8 with every line
// ended by a line feed (exactly the bytes "DBFile.sdb" is written with), and where each
// line starts. A database of 100,000 persons has two million lines; one string per line
// would take several times the file, this takes the file and eight bytes a line.
//
// A line is decoded to a QString only when asked for. Positions are line numbers, as the
// record locator and the window use them.
class DBLines
{
public:
    DBLines() = default;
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

    // Replaces `count` lines from `first` on by `lines` (an insertion when count is 0).
    void replace(int first, int count, const QStringList& lines);
    void insert(int at, const QStringList& lines) { replace(at, 0, lines); }
    void remove(int first, int count) { replace(first, count, {}); }

    // The text as the file holds it: every line followed by "\n".
    const QByteArray& utf8() const { return mText; }

private:
    QByteArray mText;
    std::vector<qsizetype> mStarts;  // where each line begins in mText
};

}  // namespace kv::family
