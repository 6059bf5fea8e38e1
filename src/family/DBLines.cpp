/*
 * Holds the database as one UTF-8 text with a table of line starts, and finds record tags through
 * an index built on demand. Loading brings any accepted encoding and line ending into that form,
 * and replace() is the single routine behind insertions and removals. Text and start table must
 * change together, and the tag index, whose keys point into the text, must be dropped with every
 * change.
 */
#include "family/DBLines.h"

#include "family/TextDecoding.h"

#include <QHash>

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
        // The search result is used untested, so a text that is not empty must end in a line feed.
        // For "ab\nc\n" the starts are 0 and 3.
        const void* feed = std::memchr(p, '\n', size_t(end - p));
        p = static_cast<const char*>(feed) + 1;
    }
    return starts;
}

// The trim of the database readers on a line's UTF-8 bytes: characters of code 32 and
// below at both ends (each is one byte, and no byte of a longer character is that small).
QByteArrayView trimLow(QByteArrayView s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 32)
        --b;
    return s.sliced(a, b - a);
}

}  // namespace

// Each distinct trimmed tag text has a group: its positions lie together in `positions`,
// in line order, from `groups[g].first`.
struct DBLines::TagIndex
{
    struct Group
    {
        int first = 0;
        int count = 0;
    };
    int contentStart = -1;
    // The keys are views into mText and own no bytes, so the index must not outlive the text it
    // was made from.
    QHash<QByteArrayView, int> groupOf;
    std::vector<Group> groups;
    std::vector<int> positions;
};

DBLines::DBLines(const QStringList& lines)
{
    replace(0, 0, lines);
}

DBLines::DBLines(const DBLines& other) : mText(other.mText), mStarts(other.mStarts) {}

DBLines& DBLines::operator=(const DBLines& other)
{
    if (this != &other) {
        mText = other.mText;
        mStarts = other.mStarts;
        // The old index describes the replaced text; the next look-up builds a new one.
        mTags.reset();
    }
    return *this;
}


DBLines DBLines::fromFileBytes(QByteArray bytes)
{
    DBLines db;
    QString decoded;
    if (!DecodeByByteOrder(bytes, decoded)) {
        // A single carriage return anywhere sends the file down the slower path, since the held
        // form ends lines with line feeds only.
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
    // Releases the raw bytes before the converted text grows, so that a large file is not held
    // three times.
    bytes = QByteArray();

    // Any other line ends or encoding: line by line into the held form.
    const qsizetype n = decoded.size();
    qsizetype from = 0;
    auto take = [&](qsizetype to) {
        // The start is noted before the text is appended, while the size is still the new line's
        // offset.
        db.mStarts.push_back(db.mText.size());
        db.mText += QStringView(decoded).sliced(from, to - from).toUtf8();
        db.mText += '\n';
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = decoded[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        take(i);
        // Counts CR followed by LF as one line end. "a\r\nb" gives the lines "a" and "b", with
        // starts 0 and 2.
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
    mTags.reset();
}

const DBLines::TagIndex& DBLines::tagIndex() const
{
    if (mTags)
        return *mTags;
    auto index = std::make_shared<TagIndex>();
    const QByteArrayView contentStart("[content]");
    const int n = size();
    for (int i = 0; i < n; ++i) {
        // The marker is compared untrimmed, so an indented one does not open the content section.
        if (utf8Line(i) == contentStart) {
            index->contentStart = i;
            break;
        }
    }
    if (index->contentStart >= 0) {
        // First the group of every tag line, then each group's positions side by side.
        std::vector<std::pair<int, int>> tagged;  // (line, group)
        for (int i = index->contentStart + 1; i < n; ++i) {
            const QByteArrayView text = utf8Line(i);
            // A cheap test that spares most lines the trim and the hash look-up.
            if (!text.contains('['))
                continue;
            const QByteArrayView tag = trimLow(text);
            if (tag.isEmpty() || tag[0] != '[')
                continue;
            auto it = index->groupOf.find(tag);
            if (it == index->groupOf.end()) {
                it = index->groupOf.insert(tag, int(index->groups.size()));
                index->groups.emplace_back();
            }
            // The first pass only counts, so that all positions can then share one array sized
            // exactly.
            ++index->groups[size_t(it.value())].count;
            tagged.emplace_back(i, it.value());
        }
        // Turns counts into offsets: groups of 2, 1 and 3 lines start at 0, 2 and 3. The count
        // goes back to 0 because the next loop uses it as its write position and thereby restores
        // it.
        int first = 0;
        for (TagIndex::Group& g : index->groups) {
            g.first = first;
            first += g.count;
            g.count = 0;
        }
        index->positions.resize(tagged.size());
        // The tagged lines were collected in ascending order, so every group's positions are
        // ascending too; FindDBRecord's binary search depends on that.
        for (const auto& [line, group] : tagged) {
            TagIndex::Group& g = index->groups[size_t(group)];
            index->positions[size_t(g.first + g.count++)] = line;
        }
    }
    mTags = std::move(index);
    return *mTags;
}

int DBLines::contentStart() const
{
    return tagIndex().contentStart;
}

std::span<const int> DBLines::tagLines(QByteArrayView text) const
{
    const TagIndex& index = tagIndex();
    const auto it = index.groupOf.constFind(text);
    if (it == index.groupOf.cend())
        return {};
    const TagIndex::Group& g = index.groups[size_t(it.value())];
    // The span points into the index and is valid only until the lines change.
    return {index.positions.data() + g.first, size_t(g.count)};
}

QByteArrayView DBLines::utf8Line(int i) const
{
    // The index i must lie within 0 to size() - 1; there is no check. The last line ends where the
    // text ends, and the final - 1 leaves out the line feed.
    const qsizetype start = mStarts[size_t(i)];
    const qsizetype next = size_t(i) + 1 < mStarts.size() ? mStarts[size_t(i) + 1] : mText.size();
    return QByteArrayView(mText.constData() + start, next - start - 1);
}

QStringList DBLines::mid(int first, int count) const
{
    QStringList lines;
    const int last = std::min(first + count, size());
    // A negative first gives an empty list; it is not moved up to 0.
    if (first < 0 || first >= last)
        return lines;
    lines.reserve(last - first);
    for (int i = first; i < last; ++i)
        lines << line(i);
    return lines;
}

int DBLines::indexOf(const QString& line, int from) const
{
    // Encoding the wanted line once lets the loop compare bytes without decoding any line.
    const QByteArray wanted = line.toUtf8();
    for (int i = std::max(from, 0); i < size(); ++i)
        if (utf8Line(i) == wanted)
            return i;
    return -1;
}

void DBLines::replace(int first, int count, const QStringList& lines)
{
    // A position at the end of the lines maps to the end of the text, which makes an insertion
    // there an append. The range must lie within the lines, as the erase below is unchecked.
    const qsizetype cut = size_t(first) < mStarts.size() ? mStarts[size_t(first)] : mText.size();
    const qsizetype rest = size_t(first + count) < mStarts.size() ? mStarts[size_t(first + count)]
                                                                 : mText.size();
    QByteArray inserted;
    std::vector<qsizetype> insertedStarts;
    insertedStarts.reserve(size_t(lines.size()));
    for (const QString& l : lines) {
        // These starts are already final positions in the changed text and must not be shifted
        // again.
        insertedStarts.push_back(cut + inserted.size());
        inserted += l.toUtf8();
        inserted += '\n';
    }
    // Replacing a line of 4 bytes by one of 2, line feeds included, moves everything behind it by
    // -2.
    const qsizetype shift = inserted.size() - (rest - cut);

    mTags.reset();
    mText.replace(cut, rest - cut, inserted);
    const auto from = mStarts.begin() + first;
    const auto after = mStarts.erase(from, from + count);
    // Only the lines behind the cut are shifted, which is why the new starts are inserted after
    // this loop.
    for (auto it = after; it != mStarts.end(); ++it)
        *it += shift;
    mStarts.insert(after, insertedStarts.begin(), insertedStarts.end());
}

}  // namespace kv::family
