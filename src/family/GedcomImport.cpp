#include "family/GedcomImport.h"

#include "base/Alerts.h"
#include "platform/ProductPaths.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/TextDecoding.h"
#include "platform/Prompter.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <utility>
#include <vector>

using namespace kv::base;
using namespace kv::platform;

namespace kv::family {

namespace {

// --- Decoding ------------------------------------------------------------------------

// The value of the header's "1 CHAR" line, upper-cased; empty when there is none.
QByteArray headerCharset(const QByteArray& bytes)
{
    qsizetype from = 0;
    int records = 0;
    while (from < bytes.size()) {
        qsizetype end = from;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArray line = bytes.mid(from, end - from).trimmed();
        from = end + 1;
        if (line.startsWith('0') && ++records > 1)
            break;  // the header is the first record
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 3 && parts[0] == "1" && parts[1] == "CHAR")
            return parts[2].toUpper();
    }
    return {};
}

// --- Lines and records ---------------------------------------------------------------

struct GedLine
{
    int level = 0;
    QStringView xref;
    QStringView tag;
    QStringView value;  // everything after the one blank that follows the tag
    int firstChild = -1;
    int nextSibling = -1;
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Tokenises one line; false for a line that is not a GEDCOM line (empty, no level).
bool tokenise(QStringView line, GedLine& out)
{
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && (isBlank(line[i]) || line[i] == QChar(0xFEFF)))
        ++i;
    int level = 0;
    const qsizetype digits = i;
    while (i < n && line[i].isDigit() && i - digits < 3)
        level = level * 10 + line[i++].digitValue();
    if (i == digits || (i < n && !isBlank(line[i])))
        return false;
    while (i < n && isBlank(line[i]))
        ++i;
    out.level = level;
    out.xref = {};
    if (i < n && line[i] == QLatin1Char('@')) {
        qsizetype e = line.indexOf(QLatin1Char('@'), i + 1);
        if (e < 0)
            return false;
        out.xref = line.sliced(i, e - i + 1);
        i = e + 1;
        while (i < n && isBlank(line[i]))
            ++i;
    }
    const qsizetype tagStart = i;
    while (i < n && !isBlank(line[i]))
        ++i;
    if (i == tagStart)
        return false;
    out.tag = line.sliced(tagStart, i - tagStart);
    out.value = i < n ? line.sliced(i + 1) : QStringView();
    return true;
}

// The trim of the old readers: characters of code 32 and below at both ends.
QStringView trimLow(QStringView s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a].unicode() <= 32)
        ++a;
    while (b > a && s[b - 1].unicode() <= 32)
        --b;
    return s.sliced(a, b - a);
}

// The lines of one record (its level-0 line and everything below it) as a tree. The text is
// read one record at a time, so only the largest record's lines are ever held.
class RecordTree
{
public:
    void clear()
    {
        lines.clear();
        mStack.clear();
        mLastChild.clear();
    }
    // Adds a line; false when it starts a new record (and the tree is left as it was).
    bool add(const GedLine& line)
    {
        while (!mStack.empty() && lines[size_t(mStack.back())].level >= line.level)
            mStack.pop_back();
        if (mStack.empty() && !lines.empty())
            return false;
        const int index = int(lines.size());
        if (!mStack.empty()) {
            const int parent = mStack.back();
            if (mLastChild[size_t(parent)] < 0)
                lines[size_t(parent)].firstChild = index;
            else
                lines[size_t(mLastChild[size_t(parent)])].nextSibling = index;
            mLastChild[size_t(parent)] = index;
        }
        lines.push_back(line);
        mLastChild.push_back(-1);
        mStack.push_back(index);
        return true;
    }
    bool empty() const { return lines.empty(); }

    const GedLine& operator[](int i) const { return lines[size_t(i)]; }

    template <typename F>
    void forChildren(int node, F f) const
    {
        for (int c = lines[size_t(node)].firstChild; c >= 0; c = lines[size_t(c)].nextSibling)
            f(c, lines[size_t(c)]);
    }
    // The first sub-line with the tag, or -1.
    int child(int node, QLatin1StringView tag) const
    {
        for (int c = lines[size_t(node)].firstChild; c >= 0; c = lines[size_t(c)].nextSibling)
            if (lines[size_t(c)].tag == tag)
                return c;
        return -1;
    }
    // Every line below `node`, depth first in file order.
    template <typename F>
    void forDescendants(int node, F f) const
    {
        forChildren(node, [&](int c, const GedLine& line) {
            f(c, line);
            forDescendants(c, f);
        });
    }

    std::vector<GedLine> lines;  // lines[0] is the record's own line

private:
    std::vector<int> mStack;  // open lines, one per level in use
    std::vector<int> mLastChild;
};

// Calls `record(tree)` for every record of the text in file order. `progress` hears of the
// share read (0 to `share`); false stops reading and is returned.
template <typename F>
bool forEachRecord(QStringView all, const GedcomProgress& progress, int share, F record)
{
    RecordTree tree;
    GedLine line;
    auto take = [&](qsizetype from, qsizetype end) {
        if (!tokenise(all.sliced(from, end - from), line))
            return;
        if (!tree.add(line)) {
            record(std::as_const(tree));
            tree.clear();
            tree.add(line);
        }
    };
    const qsizetype n = all.size();
    qsizetype from = 0;
    qsizetype lineEnds = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = all[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        take(from, i);
        if (c == QLatin1Char('\r') && i + 1 < n && all[i + 1] == QLatin1Char('\n'))
            ++i;
        from = i + 1;
        if ((++lineEnds & 0xFFFF) == 0 && progress && !progress(int(share * i / n)))
            return false;
    }
    if (from < n)
        take(from, n);
    if (!tree.empty())
        record(std::as_const(tree));
    return true;
}

// A note's text: its own value trimmed, then its CONC sub-lines joined without a separator
// and its CONT sub-lines after a blank (the database keeps a note on one line).
QString noteText(const RecordTree& tree, int node)
{
    QString text = trimLow(tree[node].value).toString();
    tree.forChildren(node, [&](int, const GedLine& line) {
        if (line.tag == QLatin1String("CONC"))
            text += line.value;
        else if (line.tag == QLatin1String("CONT"))
            text += QLatin1Char(' ') + line.value.toString();
    });
    return text;
}

// --- Persons -------------------------------------------------------------------------

// A fact's text, trimmed; `present` tells an empty fact from a missing one.
struct Fact
{
    QStringView text;
    bool present = false;
};

struct PersonNote
{
    QString text;   // an inline note's text
    QStringView ref;  // or the id of a note record
};

// Views point into the decoded text, which outlives the persons.
struct Person
{
    QString name;
    QStringView id;
    char sex = 0;  // 'M', 'F' or 0
    Fact born, birthPlace, died, deathPlace;
    QString marriageDate;  // " " + date for each marriage
    QString marriedAt;
    int father = -1;  // persons, by index
    int mother = -1;
    std::vector<QStringView> ownFamilies;
    QStringView parentsFamily;
    std::vector<PersonNote> notes;
    std::vector<QString> links;
};

struct Marriage
{
    Fact date, place;
};

struct FamilyRecord
{
    Fact husband, wife;  // ids
    std::vector<Marriage> marriages;
};

// Numbers by text (record ids, folded names): open addressing over one flat array whose
// slots keep each key's full hash beside where its text lies, so a look-up in a file of
// a hundred thousand records touches one slot, and the text only when the hashes agree.
// (A QHash of views went from its buckets to a node and from there to the text: three
// places far apart in memory per look-up, which is what made a large file slower per
// record than a small one.) The texts must outlive the table.
class NumberTable
{
public:
    static constexpr int kMissing = -1;

    int size() const { return mCount; }
    int find(QStringView key) const { return find(key, hashOf(key)); }
    int find(QStringView key, size_t hash) const
    {
        if (mSlots.empty())
            return kMissing;
        for (size_t i = hash & mMask;; i = (i + 1) & mMask) {
            const Slot& s = mSlots[i];
            if (s.value == kMissing)
                return kMissing;
            if (s.hash == hash && QStringView(s.text, s.size) == key)
                return s.value;
        }
    }
    // Adds `key` with `value` unless it is there; gives the value it has.
    int insert(QStringView key, int value) { return insert(key, hashOf(key), value); }
    int insert(QStringView key, size_t hash, int value)
    {
        if (size_t(mCount + 1) * 2 > mSlots.size())
            grow();
        for (size_t i = hash & mMask;; i = (i + 1) & mMask) {
            Slot& s = mSlots[i];
            if (s.value == kMissing) {
                s = {hash, key.data(), int(key.size()), value};
                ++mCount;
                return value;
            }
            if (s.hash == hash && QStringView(s.text, s.size) == key)
                return s.value;
        }
    }
    // Seeded per process as QHash is, so a file made to collide cannot make the look-ups
    // slow; nothing depends on the order of the slots.
    static size_t hashOf(QStringView key) { return qHash(key, QHashSeed::globalSeed()); }

private:
    struct Slot
    {
        size_t hash = 0;
        const QChar* text = nullptr;
        int size = 0;  // an id or a name, far below 2^31 characters
        int value = kMissing;
    };
    void grow()
    {
        std::vector<Slot> old(std::max<size_t>(64, mSlots.size() * 2));
        old.swap(mSlots);
        mMask = mSlots.size() - 1;
        for (const Slot& s : old) {
            if (s.value == kMissing)
                continue;
            size_t i = s.hash & mMask;
            while (mSlots[i].value != kMissing)
                i = (i + 1) & mMask;
            mSlots[i] = s;
        }
    }

    std::vector<Slot> mSlots;
    size_t mMask = 0;
    int mCount = 0;
};

class NameBook
{
public:
    // The stored name for a NAME value: surname, comma, blank, given names; repeated names
    // get "[2]", "[3]" ...
    QString take(QString value)
    {
        if (value.isEmpty())
            value = QStringLiteral("NoName-%1 /Unknown/").arg(++mNameless);
        QString surname;
        QString given = value;
        const qsizetype s1 = value.indexOf(QLatin1Char('/'));
        if (s1 >= 0) {
            const qsizetype s2 = value.indexOf(QLatin1Char('/'), s1 + 1);
            if (s2 < 0) {
                given.remove(s1, 1);
            } else {
                surname = value.mid(s1 + 1, s2 - s1 - 1);
                given.remove(value.mid(s1, s2 - s1 + 1));
            }
        }
        QString name = surname.isEmpty() ? given : surname + QStringLiteral(", ") + given;
        QString key = name.toCaseFolded();
        if (taken(key)) {
            int& next = mNextSuffix[key];
            if (next < 2)
                next = 2;
            QString candidate;
            do
                candidate = (name + QStringLiteral("[%1]").arg(next++)).trimmed();
            while (taken(candidate.toCaseFolded()));
            name = candidate;
            key = name.toCaseFolded();
        }
        // The table holds views: the folded names are kept (a vector's strings keep their
        // text where it is when the vector grows).
        mFolded.push_back(std::move(key));
        mTaken.insert(mFolded.back(), 0);
        return name;
    }

private:
    bool taken(const QString& folded) const { return mTaken.find(folded) != NumberTable::kMissing; }

    std::vector<QString> mFolded;
    NumberTable mTaken;
    QHash<QString, int> mNextSuffix;
    int mNameless = 0;
};

bool tagIs(const GedLine& line, const char* tag)
{
    return line.tag == QLatin1String(tag);
}

Fact factOf(const RecordTree& tree, int line)
{
    if (line < 0)
        return {};
    return {trimLow(tree[line].value), true};
}

// Date and place of an event (BIRT, DEAT, MARR), by tag in any order.
void eventFacts(const RecordTree& tree, int event, Fact& date, Fact& place)
{
    date = factOf(tree, tree.child(event, QLatin1StringView("DATE")));
    place = factOf(tree, tree.child(event, QLatin1StringView("PLAC")));
}

void readPerson(const RecordTree& tree, int nameLine, Person& p)
{
    const int record = 0;
    tree.forChildren(record, [&](int c, const GedLine& line) {
        if (c == nameLine)
            return;
        if (tagIs(line, "SEX")) {
            const QStringView v = trimLow(line.value);
            if (v.startsWith(QLatin1Char('M')))
                p.sex = 'M';
            else if (v.startsWith(QLatin1Char('F')))
                p.sex = 'F';
        } else if (tagIs(line, "BIRT") || tagIs(line, "DEAT")) {
            const bool birth = tagIs(line, "BIRT");
            Fact date, place;
            eventFacts(tree, c, date, place);
            if (date.present)
                (birth ? p.born : p.died) = date;
            if (place.present)
                (birth ? p.birthPlace : p.deathPlace) = place;
        } else if (tagIs(line, "FAMS")) {
            p.ownFamilies.push_back(trimLow(line.value));
        } else if (tagIs(line, "FAMC")) {
            p.parentsFamily = trimLow(line.value);
        } else if (tagIs(line, "NOTE")) {
            const QStringView v = trimLow(line.value);
            if (v.startsWith(QLatin1Char('@')))
                p.notes.push_back({QString(), v});
            else
                p.notes.push_back({noteText(tree, c), QStringView()});
        }
    });
    // Web links: source pages, link records and source notes holding an address.
    tree.forDescendants(record, [&](int, const GedLine& line) {
        const bool candidate = (line.level == 3 && tagIs(line, "PAGE"))
                               || (line.level == 1 && tagIs(line, "_WLNK"))
                               || (line.level == 4 && tagIs(line, "NOTE"));
        if (!candidate)
            return;
        const qsizetype at = line.value.indexOf(QLatin1String("http"));
        if (at < 0)
            return;
        const QString address = line.value.sliced(at).toString();
        if (std::find(p.links.begin(), p.links.end(), address) == p.links.end())
            p.links.push_back(address);
    });
}

// Persons grouped by a key number 0 .. keys - 1, each group in person order: flat arrays
// rather than a hash map of lists, so that a large file's look-ups stay cheap.
class Groups
{
public:
    // From (key, person) pairs given in person order; a person repeated under one key is
    // kept once.
    static Groups make(int keys, const std::vector<std::pair<int, int>>& pairs)
    {
        Groups g;
        g.mFirst.assign(size_t(keys) + 1, 0);
        for (const auto& [key, person] : pairs)
            ++g.mFirst[size_t(key) + 1];
        for (size_t k = 1; k < g.mFirst.size(); ++k)
            g.mFirst[k] += g.mFirst[k - 1];
        std::vector<int> fill(g.mFirst.begin(), g.mFirst.end() - 1);
        g.mItems.assign(pairs.size(), -1);
        for (const auto& [key, person] : pairs) {
            int& at = fill[size_t(key)];
            if (at > g.mFirst[size_t(key)] && g.mItems[size_t(at - 1)] == person)
                continue;
            g.mItems[size_t(at++)] = person;
        }
        // A repeated person leaves its place at the end of its group unused.
        g.mEnd = std::move(fill);
        return g;
    }
    std::span<const int> of(int key) const
    {
        if (key < 0 || size_t(key) >= mEnd.size())
            return {};
        return {mItems.data() + mFirst[size_t(key)], size_t(mEnd[size_t(key)] - mFirst[size_t(key)])};
    }

private:
    std::vector<int> mFirst;  // where each key's persons begin in mItems
    std::vector<int> mEnd;    // and where they end
    std::vector<int> mItems;
};

bool keepGoing(const GedcomProgress& progress, int percent)
{
    return !progress || progress(percent);
}

// Where the database's lines go: counted only (the content's line count heads it), or
// encoded to UTF-8 into a buffer written out a megabyte at a time.
class DBSink
{
public:
    // A counting sink.
    DBSink() = default;
    explicit DBSink(QIODevice& device) : mDevice(&device) { mBuffer.reserve(kFlushAt + 4096); }

    bool counting() const { return mDevice == nullptr; }
    qint64 lines() const { return mLines; }
    bool failed() const { return mFailed; }

    void line(std::initializer_list<QStringView> parts)
    {
        ++mLines;
        if (!mDevice)
            return;
        for (QStringView part : parts)
            append(part);
        append(u"\n");
        if (mBuffer.size() >= kFlushAt)
            flush();
    }
    void flush()
    {
        if (!mDevice || mBuffer.isEmpty())
            return;
        if (!mFailed && mDevice->write(mBuffer) != mBuffer.size())
            mFailed = true;
        mBuffer.clear();
    }

private:
    static constexpr qsizetype kFlushAt = 1 << 20;

    void append(QStringView part)
    {
        const qsizetype used = mBuffer.size();
        mBuffer.resize(used + mEncoder.requiredSpace(part.size()));
        char* end = mEncoder.appendToBuffer(mBuffer.data() + used, part);
        mBuffer.resize(end - mBuffer.constData());
    }

    QIODevice* mDevice = nullptr;
    QStringEncoder mEncoder{QStringEncoder::Utf8};
    QByteArray mBuffer;
    qint64 mLines = 0;
    bool mFailed = false;
};

// Everything read from the file, linked.
struct FamilyModel
{
    std::vector<Person> persons;
    QHash<QStringView, QString> notes;  // note records by id
    // The family ids of FAMS and FAMC lines by number, in order of first sight: each
    // person's own families (ownFirst[i] .. ownFirst[i + 1] - 1 in ownFamilies, repeats
    // kept) and parents' family (-1 for none), the partners and the children of each.
    std::vector<int> ownFirst;
    std::vector<int> ownFamilies;
    std::vector<int> parentsFamily;
    Groups partnersOf;
    Groups childrenOf;
    // Siblings: full ones share both parents, half ones one of them. Full siblings are the
    // runs of `byBoth` (persons with both parents matchable, ordered by father, mother and
    // person); bothRun[i] is where i's run begins, -1 for none.
    Groups byFather;
    Groups byMother;
    std::vector<std::array<int, 3>> byBoth;
    std::vector<int> bothRun;
    int maxSiblings = kGedcomMaxSiblings;

    std::span<const int> ownFamiliesOf(int i) const
    {
        return {ownFamilies.data() + ownFirst[size_t(i)], size_t(ownFirst[size_t(i) + 1] - ownFirst[size_t(i)])};
    }
    // A parent is matched only when its name has two characters or more, an old rule of the
    // sibling lists kept as it was.
    bool matchable(int parent) const { return parent >= 0 && nameLength(parent) >= 2; }
    // A parent's name that is empty counts as no parent when half siblings are told apart.
    bool named(int parent) const { return parent >= 0 && nameLength(parent) > 0; }

    // The names and parents of all persons in arrays of their own, made once every person is
    // read: writing a record looks up its spouses', children's, parents' and siblings' names
    // and parents, and in these dense arrays a look-up is one place in memory, not a
    // person's whole record and then its name's text elsewhere.
    QString nameText;
    std::vector<qsizetype> nameAt;  // where each name starts in nameText; one more at the end
    std::vector<int> fatherOf, motherOf;
    void gatherNamesAndParents()
    {
        qsizetype length = 0;
        for (const Person& p : persons)
            length += p.name.size();
        nameText.reserve(length);
        nameAt.reserve(persons.size() + 1);
        fatherOf.reserve(persons.size());
        motherOf.reserve(persons.size());
        for (Person& p : persons) {
            nameAt.push_back(nameText.size());
            nameText += p.name;
            p.name = QString();
            fatherOf.push_back(p.father);
            motherOf.push_back(p.mother);
        }
        nameAt.push_back(nameText.size());
    }
    QStringView nameOf(int i) const
    {
        return QStringView(nameText).sliced(nameAt[size_t(i)], nameAt[size_t(i) + 1] - nameAt[size_t(i)]);
    }
    qsizetype nameLength(int i) const { return nameAt[size_t(i) + 1] - nameAt[size_t(i)]; }
};

// Writes (or counts) the sibling lines of person i; true when the list was cut short.
bool writeSiblings(const FamilyModel& m, int i, DBSink& out)
{
    const Person& p = m.persons[size_t(i)];
    const bool F = m.matchable(p.father);
    const bool M = m.matchable(p.mother);
    if (!F && !M)
        return false;
    int written = 0;
    bool shortened = false;
    // Returns false once the list is full and one more sibling was found.
    auto add = [&](auto makeLine) {
        if (written == m.maxSiblings) {
            shortened = true;
            return false;
        }
        if (written++ == 0)
            out.line({u"Siblings:"});
        if (out.counting())
            out.line({});
        else
            out.line({u"  ", makeLine()});
        return true;
    };
    if (F && M) {
        for (size_t k = size_t(m.bothRun[size_t(i)]);
             k < m.byBoth.size() && m.byBoth[k][0] == p.father && m.byBoth[k][1] == p.mother; ++k) {
            const int w = m.byBoth[k][2];
            if (w != i && !add([&] { return m.nameOf(w).trimmed().toString(); }))
                return true;
        }
    }
    const std::span<const int> fs = F ? m.byFather.of(p.father) : std::span<const int>();
    const std::span<const int> ms = M ? m.byMother.of(p.mother) : std::span<const int>();
    size_t a = 0;
    size_t b = 0;
    while (a < fs.size() || b < ms.size()) {
        int w;
        if (b >= ms.size() || (a < fs.size() && fs[a] <= ms[b])) {
            w = fs[a++];
            if (b < ms.size() && ms[b] == w)
                ++b;
        } else {
            w = ms[b++];
        }
        if (w == i)
            continue;
        const int oFather = m.fatherOf[size_t(w)];
        const int oMother = m.motherOf[size_t(w)];
        if (m.matchable(oFather) && oFather == p.father
            && (!m.named(oMother) || oMother != p.mother)) {
            if (!add([&] { return (m.nameOf(w).toString() + QStringLiteral("[half-f]")).trimmed(); }))
                return true;
        }
        if (m.matchable(oMother) && oMother == p.mother
            && (!m.named(oFather) || oFather != p.father)) {
            if (!add([&] { return (m.nameOf(w).toString() + QStringLiteral(" [half-m]")).trimmed(); }))
                return true;
        }
    }
    return shortened;
}

// Writes (or counts) the records of the content section; returns the persons whose sibling
// list was cut short, or -1 when cancelled.
int writeRecords(const FamilyModel& m, DBSink& out, const GedcomProgress& progress, int from,
                 int to)
{
    const QString recordStart = QString::fromLatin1(kDBRecordStart);
    const QString recordEnd = QString::fromLatin1(kDBRecordEnd);
    int shortened = 0;
    const int count = int(m.persons.size());
    for (int i = 0; i < count; ++i) {
        const Person& p = m.persons[size_t(i)];
        out.line({recordStart, m.nameOf(i)});
        out.line({p.sex == 'M' ? u"Sex: Male" : p.sex == 'F' ? u"Sex: Female" : u"Sex:"});
        out.line({p.born.present ? u"Born: " : u"Born:", p.born.text});
        out.line({p.birthPlace.present ? u"Place: " : u"Place:", p.birthPlace.text});
        out.line({p.died.present ? u"Died: " : u"Died:", p.died.text});
        out.line({p.deathPlace.present ? u"Place: " : u"Place:", p.deathPlace.text});
        for (int f : m.ownFamiliesOf(i)) {
            for (int w : m.partnersOf.of(f)) {
                if (w == i)
                    continue;
                out.line({u"Spouse: ", m.nameOf(w)});
                const std::span<const int> children = m.childrenOf.of(f);
                if (!children.empty()) {
                    out.line({u"  Children:"});
                    for (int c : children)
                        out.line({u"    ", m.nameOf(c)});
                }
            }
        }
        out.line({u"Marriage Date:", p.marriageDate});
        out.line({u"Married at:", p.marriedAt});
        if (p.father >= 0)
            out.line({u"Father: ", m.nameOf(p.father)});
        else
            out.line({u"Father:"});
        if (p.mother >= 0)
            out.line({u"Mother: ", m.nameOf(p.mother)});
        else
            out.line({u"Mother:"});
        if (writeSiblings(m, i, out))
            ++shortened;
        if (!p.notes.empty()) {
            QString note;
            bool first = true;
            for (const PersonNote& n : p.notes) {
                const QString* text = &n.text;
                if (!n.ref.isNull()) {
                    const auto it = m.notes.constFind(n.ref);
                    if (it == m.notes.cend())
                        continue;
                    text = &it.value();
                }
                if (!first)
                    note += QLatin1Char(' ');
                note += *text;
                first = false;
            }
            if (!note.isEmpty()) {
                out.line({u"NOTES"});
                out.line({note});
            }
        }
        if (!p.links.empty()) {
            out.line({u"LINKS"});
            for (const QString& link : p.links)
                out.line({u"Link: ", link});
        }
        out.line({recordEnd, m.nameOf(i)});
        out.line({});
        if (i % 4096 == 0 && !keepGoing(progress, from + int(qint64(to - from) * i / count)))
            return -1;
    }
    return shortened;
}

}  // namespace

QString DecodeGedcom(const QByteArray& bytes)
{
    QString text;
    if (DecodeByByteOrder(bytes, text))
        return text;
    const QByteArray charset = headerCharset(bytes);
    if (charset == "ANSEL")
        return DecodeAnsel(bytes);
    if (charset == "ANSI" || charset == "WINDOWS-1252" || charset == "CP1252")
        return DecodeCp1252(bytes);
    // UTF-8, ASCII or no charset at all: UTF-8 when valid, else the Windows encoding. A file
    // that says UNICODE but has no byte-order mark and no zero bytes at its start was
    // not written as UTF-16 either (those cases were decoded above).
    return DecodeUtf8OrCp1252(bytes);
}

GedcomImportResult WriteGedcomDatabase(QByteArray bytes, QIODevice& device,
                                       const GedcomProgress& progress, const GedcomLimits& limits)
{
    GedcomImportResult result;
    const QString text = DecodeGedcom(bytes);
    bytes = QByteArray();  // the text is the one form of the file kept from here on

    // Persons, in file order, and the records they point to: one pass over the text.
    FamilyModel m;
    m.maxSiblings = std::max(0, limits.maxSiblings);
    std::vector<Person>& persons = m.persons;
    NameBook names;
    NumberTable personById;
    std::vector<FamilyRecord> families;
    const bool read = forEachRecord(text, progress, 50, [&](const RecordTree& tree) {
        const GedLine& line = tree[0];
        if (tagIs(line, "INDI")) {
            const int nameLine = tree.child(0, QLatin1StringView("NAME"));
            if (nameLine < 0) {
                ++result.personsSkipped;
                return;
            }
            Person p;
            p.name = names.take(trimLow(tree[nameLine].value).toString());
            p.id = line.xref;
            readPerson(tree, nameLine, p);
            if (!p.id.isEmpty())
                personById.insert(p.id, int(persons.size()));  // the first record of an id keeps it
            persons.push_back(std::move(p));
        } else if (tagIs(line, "FAM")) {
            FamilyRecord f;
            f.husband = factOf(tree, tree.child(0, QLatin1StringView("HUSB")));
            f.wife = factOf(tree, tree.child(0, QLatin1StringView("WIFE")));
            tree.forChildren(0, [&](int c, const GedLine& sub) {
                if (tagIs(sub, "MARR")) {
                    Marriage marriage;
                    eventFacts(tree, c, marriage.date, marriage.place);
                    f.marriages.push_back(marriage);
                }
            });
            families.push_back(std::move(f));
        } else if (tagIs(line, "NOTE") && !line.xref.isEmpty()) {
            m.notes.insert(line.xref, noteText(tree, 0));
        }
    });
    if (!read || !keepGoing(progress, 50)) {
        result.cancelled = true;
        return result;
    }
    result.persons = int(persons.size());
    if (persons.empty())
        return result;

    // Marriages: each partner collects the date and place of every marriage.
    for (const FamilyRecord& f : families) {
        const int husband = f.husband.present ? personById.find(f.husband.text) : -1;
        const int wife = f.wife.present ? personById.find(f.wife.text) : -1;
        if ((f.husband.present && husband < 0) || (f.wife.present && wife < 0)) {
            ++result.familiesSkipped;
            continue;
        }
        ++result.families;
        if (husband < 0 || wife < 0)
            continue;  // one partner: no marriage to record
        for (const Marriage& marriage : f.marriages) {
            for (int partner : {husband, wife}) {
                Person& p = persons[size_t(partner)];
                if (marriage.date.present)
                    p.marriageDate.append(QLatin1Char(' ')).append(marriage.date.text);
                if (marriage.place.present)
                    p.marriedAt.append(QLatin1Char(' ')).append(marriage.place.text);
            }
        }
    }
    std::vector<FamilyRecord>().swap(families);

    // Partners and children of every family id, in person order; then parents.
    const int count = int(persons.size());
    {
        NumberTable familyNumber;
        auto number = [&](QStringView id) { return familyNumber.insert(id, familyNumber.size()); };
        std::vector<std::pair<int, int>> partners;
        std::vector<std::pair<int, int>> children;
        m.ownFirst.reserve(size_t(count) + 1);
        m.parentsFamily.assign(size_t(count), -1);
        for (int i = 0; i < count; ++i) {
            Person& p = persons[size_t(i)];
            m.ownFirst.push_back(int(m.ownFamilies.size()));
            for (QStringView f : p.ownFamilies) {
                const int n = number(f);
                m.ownFamilies.push_back(n);
                partners.emplace_back(n, i);
            }
            std::vector<QStringView>().swap(p.ownFamilies);
            if (!p.parentsFamily.isEmpty()) {
                const int n = number(p.parentsFamily);
                m.parentsFamily[size_t(i)] = n;
                children.emplace_back(n, i);
            }
        }
        m.ownFirst.push_back(int(m.ownFamilies.size()));
        m.partnersOf = Groups::make(familyNumber.size(), partners);
        m.childrenOf = Groups::make(familyNumber.size(), children);
    }
    for (int i = 0; i < count; ++i) {
        Person& p = persons[size_t(i)];
        for (int w : m.partnersOf.of(m.parentsFamily[size_t(i)])) {
            if (w == i)
                continue;
            (persons[size_t(w)].sex == 'M' ? p.father : p.mother) = w;
        }
    }
    m.gatherNamesAndParents();
    {
        std::vector<std::pair<int, int>> fathers;
        std::vector<std::pair<int, int>> mothers;
        for (int i = 0; i < count; ++i) {
            const Person& p = persons[size_t(i)];
            const bool father = m.matchable(p.father);
            const bool mother = m.matchable(p.mother);
            if (father)
                fathers.emplace_back(p.father, i);
            if (mother)
                mothers.emplace_back(p.mother, i);
            if (father && mother)
                m.byBoth.push_back({p.father, p.mother, i});
        }
        m.byFather = Groups::make(count, fathers);
        m.byMother = Groups::make(count, mothers);
        std::sort(m.byBoth.begin(), m.byBoth.end());
        m.bothRun.assign(size_t(count), -1);
        for (size_t k = 0; k < m.byBoth.size(); ++k) {
            const bool starts = k == 0 || m.byBoth[k][0] != m.byBoth[k - 1][0] || m.byBoth[k][1] != m.byBoth[k - 1][1];
            m.bothRun[size_t(m.byBoth[k][2])] = starts ? int(k) : m.bothRun[size_t(m.byBoth[k - 1][2])];
        }
    }
    if (!keepGoing(progress, 60)) {
        result.cancelled = true;
        return result;
    }

    // The content's line count heads it: the records are counted first, then written.
    DBSink counter;
    if (writeRecords(m, counter, progress, 60, 70) < 0) {
        result.cancelled = true;
        return result;
    }
    DBSink out(device);
    out.line({QString::fromLatin1(kDBIndexStart)});
    out.line({u"numNames = ", QString::number(persons.size())});
    for (int i = 0; i < count; ++i)
        out.line({m.nameOf(i)});
    out.line({QString::fromLatin1(kDBIndexEnd)});
    out.line({QString::fromLatin1(kDBContentStart)});
    out.line({u"srcSL = ", QString::number(counter.lines())});
    const int shortened = writeRecords(m, out, progress, 70, 100);
    if (shortened < 0) {
        result.cancelled = true;
        return result;
    }
    out.line({QString::fromLatin1(kDBContentEnd)});
    out.flush();
    result.siblingListsShortened = shortened;
    result.writeFailed = out.failed();
    keepGoing(progress, 100);
    return result;
}

GedcomImportResult GedcomToDatabase(const QByteArray& bytes, const GedcomProgress& progress,
                                    const GedcomLimits& limits)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    GedcomImportResult result = WriteGedcomDatabase(bytes, buffer, progress, limits);
    if (result.persons > 0 && !result.cancelled)
        result.dbLines = DBLines::fromFileBytes(buffer.data());
    return result;
}

namespace {

bool holdsRecords(const DBLines& db)
{
    // Only a line holding the tag can begin with it once trimmed: the rest stay bytes.
    for (int i = 0; i < db.size(); ++i)
        if (db.utf8Line(i).contains(kDBRecordStart)
            && db.line(i).trimmed().startsWith(QLatin1String(kDBRecordStart)))
            return true;
    return false;
}

bool copyFile(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    QSaveFile out(to);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

}  // namespace

bool RunGedcomImport(FamilyData& family, const ProductPaths& paths, Prompter& prompter, const QString& gedcomPath,
                     const GedcomProgress& progress, GedcomImportResult* counts, const GedcomLimits& limits)
{
    const QString dbPath = DBFilePath(paths.programDataDir);
    // Whatever happens below, the loaded lines end up as the file holds them.
    struct Reload
    {
        FamilyData& family;
        const QString& programDataDir;
        ~Reload() { FillDBIndex(family, programDataDir); }
    } reload{family, paths.programDataDir};

    QFile file(gedcomPath);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter.message(QStringLiteral("The GEDCOM file \"%1\" could not be read.").arg(gedcomPath));
        return false;
    }

    const bool hadRecords = holdsRecords(ReadDBLines(dbPath));
    if (hadRecords && !AskYesNo(prompter, QString::fromLatin1(kGedcomReplaceQuestion)))
        return false;

    // The new database goes to a temporary file that replaces the old one only at the end.
    QSaveFile out(dbPath);
    GedcomImportResult result;
    try {
        QByteArray bytes = file.readAll();
        file.close();
        if (!out.open(QIODevice::WriteOnly)) {
            result.writeFailed = true;
        } else {
            result = WriteGedcomDatabase(std::move(bytes), out, progress, limits);
        }
    } catch (const std::bad_alloc&) {
        // Out of memory: everything the conversion held is let go by now, and the old
        // database was never touched.
        out.cancelWriting();
        if (counts)
            *counts = result;
        prompter.message(QString::fromLatin1(kGedcomOutOfMemoryMessage));
        return false;
    }
    if (counts) {
        *counts = result;
        counts->dbLines.clear();
    }
    if (result.cancelled) {
        out.cancelWriting();
        return false;
    }
    if (!result.writeFailed && result.persons == 0) {
        out.cancelWriting();
        prompter.message(QString::fromLatin1(kGedcomNoPersonMessage));
        return false;
    }
    if (result.writeFailed) {
        out.cancelWriting();
        ShowAlert(prompter, QStringLiteral("The family database \"%1\" could not be written; it "
                                           "was left unchanged.")
                                .arg(dbPath), AlertKind::Error);
        return false;
    }
    if (hadRecords && !copyFile(dbPath, dbPath + QStringLiteral(".bak"))) {
        out.cancelWriting();
        ShowAlert(prompter, QStringLiteral("The family database could not be copied to \"%1\"; "
                                           "nothing was imported.")
                                .arg(dbPath + QStringLiteral(".bak")), AlertKind::Error);
        return false;
    }
    if (!out.commit()) {
        ShowAlert(prompter, QStringLiteral("The family database \"%1\" could not be written; it "
                                           "was left unchanged.")
                                .arg(dbPath), AlertKind::Error);
        return false;
    }
    if (result.personsSkipped > 0 || result.familiesSkipped > 0) {
        prompter.message(
            QStringLiteral("Not imported: %1 person records without a name and %2 family "
                           "records naming a partner that is not in the file.")
                .arg(result.personsSkipped)
                .arg(result.familiesSkipped));
    }
    if (result.siblingListsShortened > 0) {
        prompter.message(
            QStringLiteral("%1 persons have more than %2 brothers and sisters (a family too "
                           "large to be real, or a damaged file): only the first %2 are "
                           "listed under \"Siblings:\" in their records.")
                .arg(result.siblingListsShortened)
                .arg(limits.maxSiblings));
    }
    ShowAlert(prompter,
              QStringLiteral("GEDCOM data decoding complete - %1.  To locate a name in the "
                             "database, enter the first few letter of last name in the Search "
                             "Prompt and press GO.")
                  .arg(result.persons), AlertKind::Information);
    return true;
}

}  // namespace kv::family
