#include "family/DBLines.h"

#include "family/TextDecoding.h"

#include <algorithm>
#include <cstring>

namespace kv::family {

namespace {

// Where each line of a text of line-fed lines begins.
std::vector<qsizetype> lineStarts(const QByteArray& text)
{
    std::vector<qsizetype> starts;
    starts.reserve(size_t(std::count(text.cbegin(), text.cend(), '\n')));
    const char* const begin = text.constData();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end;) {
        starts.push_back(p - begin);
        const void* feed = std::memchr(p, '\n', size_t(end - p));
        p = static_cast<const char*>(feed) + 1;
    }
    return starts;
}

}  // namespace

DBLines::DBLines(const QStringList& lines)
{
    replace(0, 0, lines);
}

DBLines DBLines::fromFileBytes(QByteArray bytes)
{
    DBLines db;
    QString decoded;
    if (!DecodeByByteOrder(bytes, decoded)) {
        if (IsValidUtf8(bytes) && !bytes.contains('\r')) {
            // The form this program writes: keep the bytes as they are.
            if (!bytes.isEmpty() && !bytes.endsWith('\n'))
                bytes += '\n';
            db.mText = std::move(bytes);
            db.mStarts = lineStarts(db.mText);
            return db;
        }
        decoded = DecodeUtf8OrCp1252(bytes);
    }
    bytes = QByteArray();

    // Any other line ends or encoding: line by line into the held form.
    const qsizetype n = decoded.size();
    qsizetype from = 0;
    auto take = [&](qsizetype to) {
        db.mStarts.push_back(db.mText.size());
        db.mText += QStringView(decoded).sliced(from, to - from).toUtf8();
        db.mText += '\n';
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = decoded[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        take(i);
        if (c == QLatin1Char('\r') && i + 1 < n && decoded[i + 1] == QLatin1Char('\n'))
            ++i;
        from = i + 1;
    }
    // A final line end ends the last line; it does not start an empty one.
    if (from < n)
        take(n);
    return db;
}

void DBLines::clear()
{
    mText.clear();
    mStarts.clear();
}

QByteArrayView DBLines::utf8Line(int i) const
{
    const qsizetype start = mStarts[size_t(i)];
    const qsizetype next = size_t(i) + 1 < mStarts.size() ? mStarts[size_t(i) + 1] : mText.size();
    return QByteArrayView(mText.constData() + start, next - start - 1);
}

QStringList DBLines::mid(int first, int count) const
{
    QStringList lines;
    const int last = std::min(first + count, size());
    if (first < 0 || first >= last)
        return lines;
    lines.reserve(last - first);
    for (int i = first; i < last; ++i)
        lines << line(i);
    return lines;
}

int DBLines::indexOf(const QString& line, int from) const
{
    const QByteArray wanted = line.toUtf8();
    for (int i = std::max(from, 0); i < size(); ++i)
        if (utf8Line(i) == wanted)
            return i;
    return -1;
}

void DBLines::replace(int first, int count, const QStringList& lines)
{
    const qsizetype cut = size_t(first) < mStarts.size() ? mStarts[size_t(first)] : mText.size();
    const qsizetype rest = size_t(first + count) < mStarts.size() ? mStarts[size_t(first + count)]
                                                                 : mText.size();
    QByteArray inserted;
    std::vector<qsizetype> insertedStarts;
    insertedStarts.reserve(size_t(lines.size()));
    for (const QString& l : lines) {
        insertedStarts.push_back(cut + inserted.size());
        inserted += l.toUtf8();
        inserted += '\n';
    }
    const qsizetype shift = inserted.size() - (rest - cut);

    mText.replace(cut, rest - cut, inserted);
    const auto from = mStarts.begin() + first;
    const auto after = mStarts.erase(from, from + count);
    for (auto it = after; it != mStarts.end(); ++it)
        *it += shift;
    mStarts.insert(after, insertedStarts.begin(), insertedStarts.end());
}

}  // namespace kv::family
