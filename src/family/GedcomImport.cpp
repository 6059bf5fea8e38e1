#include "family/GedcomImport.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/TextDecoding.h"
#include "platform/Prompter.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <vector>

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
QString trimLow(QStringView s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a].unicode() <= 32)
        ++a;
    while (b > a && s[b - 1].unicode() <= 32)
        --b;
    return s.sliced(a, b - a).toString();
}

class GedTree
{
public:
    // `progress` hears of the share of the text read (0 to `share`); false stops reading.
    GedTree(const QString& text, const GedcomProgress& progress, int share)
    {
        std::vector<int> stack;  // open lines, one per level in use
        std::vector<int> lastChild;
        qsizetype from = 0;
        const qsizetype n = text.size();
        const QStringView all(text);
        qsizetype lineEnds = 0;
        auto take = [&](qsizetype end) {
            GedLine line;
            if (tokenise(all.sliced(from, end - from), line)) {
                const int index = int(lines.size());
                while (!stack.empty() && lines[size_t(stack.back())].level >= line.level)
                    stack.pop_back();
                if (stack.empty()) {
                    records.push_back(index);
                } else {
                    const int parent = stack.back();
                    if (lastChild[size_t(parent)] < 0)
                        lines[size_t(parent)].firstChild = index;
                    else
                        lines[size_t(lastChild[size_t(parent)])].nextSibling = index;
                    lastChild[size_t(parent)] = index;
                }
                lines.push_back(line);
                lastChild.push_back(-1);
                stack.push_back(index);
            }
        };
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = all[i];
            if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
                continue;
            take(i);
            if (c == QLatin1Char('\r') && i + 1 < n && all[i + 1] == QLatin1Char('\n'))
                ++i;
            from = i + 1;
            if ((++lineEnds & 0xFFFF) == 0 && progress && !progress(int(share * i / n))) {
                cancelled = true;
                return;
            }
        }
        if (from < n)
            take(n);
    }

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

    std::vector<GedLine> lines;
    std::vector<int> records;  // level-0 lines
    bool cancelled = false;
};

// A note's text: its own value trimmed, then its CONC sub-lines joined without a separator
// and its CONT sub-lines after a blank (the database keeps a note on one line).
QString noteText(const GedTree& tree, int node)
{
    QString text = trimLow(tree[node].value);
    tree.forChildren(node, [&](int, const GedLine& line) {
        if (line.tag == QLatin1String("CONC"))
            text += line.value;
        else if (line.tag == QLatin1String("CONT"))
            text += QLatin1Char(' ') + line.value.toString();
    });
    return text;
}

// --- Persons -------------------------------------------------------------------------

struct SpouseEntry
{
    QString spouse;
    QStringList children;
};

struct Person
{
    QString name;
    QString id;
    QString sex = QStringLiteral("Sex:");
    QString born = QStringLiteral("Born:");
    QString birthPlace = QStringLiteral("Place:");
    QString died = QStringLiteral("Died:");
    QString deathPlace = QStringLiteral("Place:");
    QString marriageDate = QStringLiteral("Marriage Date:");
    QString marriedAt = QStringLiteral("Married at:");
    QString father = QStringLiteral("Father:");
    QString mother = QStringLiteral("Mother:");
    QStringList ownFamilies;
    QString parentsFamily;
    std::vector<SpouseEntry> spouses;
    QStringList siblings;
    QStringList notes;       // inline texts, and note-record ids (starting with "@")
    QStringList noteIsRef;   // "1" where `notes` holds an id
    QStringList links;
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
        const QString key = name.toCaseFolded();
        if (mTaken.contains(key)) {
            int& next = mNextSuffix[key];
            if (next < 2)
                next = 2;
            QString candidate;
            do
                candidate = (name + QStringLiteral("[%1]").arg(next++)).trimmed();
            while (mTaken.contains(candidate.toCaseFolded()));
            name = candidate;
        }
        mTaken.insert(name.toCaseFolded());
        return name;
    }

private:
    QSet<QString> mTaken;
    QHash<QString, int> mNextSuffix;
    int mNameless = 0;
};

bool tagIs(const GedLine& line, const char* tag)
{
    return line.tag == QLatin1String(tag);
}

// Date and place of an event (BIRT, DEAT, MARR), by tag in any order; null when absent.
void eventFacts(const GedTree& tree, int event, QString& date, QString& place)
{
    const int d = tree.child(event, QLatin1StringView("DATE"));
    const int p = tree.child(event, QLatin1StringView("PLAC"));
    date = d >= 0 ? trimLow(tree[d].value) : QString();
    place = p >= 0 ? trimLow(tree[p].value) : QString();
    if (d >= 0 && date.isNull())
        date = QLatin1String("");
    if (p >= 0 && place.isNull())
        place = QLatin1String("");
}

void readPerson(const GedTree& tree, int record, int nameLine, Person& p)
{
    tree.forChildren(record, [&](int c, const GedLine& line) {
        if (c == nameLine)
            return;
        if (tagIs(line, "SEX")) {
            const QString v = trimLow(line.value);
            if (v.startsWith(QLatin1Char('M')))
                p.sex = QStringLiteral("Sex: Male");
            else if (v.startsWith(QLatin1Char('F')))
                p.sex = QStringLiteral("Sex: Female");
        } else if (tagIs(line, "BIRT") || tagIs(line, "DEAT")) {
            const bool birth = tagIs(line, "BIRT");
            QString date, place;
            eventFacts(tree, c, date, place);
            if (!date.isNull())
                (birth ? p.born : p.died) = (birth ? QStringLiteral("Born: ") : QStringLiteral("Died: ")) + date;
            if (!place.isNull())
                (birth ? p.birthPlace : p.deathPlace) = QStringLiteral("Place: ") + place;
        } else if (tagIs(line, "FAMS")) {
            p.ownFamilies << trimLow(line.value);
        } else if (tagIs(line, "FAMC")) {
            p.parentsFamily = trimLow(line.value);
        } else if (tagIs(line, "NOTE")) {
            const QString v = trimLow(line.value);
            const bool ref = v.startsWith(QLatin1Char('@'));
            p.notes << (ref ? v : noteText(tree, c));
            p.noteIsRef << (ref ? QStringLiteral("1") : QString());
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
        if (!p.links.contains(address))
            p.links << address;
    });
}

// Split an id list once into a lookup from id to persons, in person order.
using IdIndex = QHash<QString, std::vector<int>>;

void addTo(IdIndex& index, const QString& key, int person)
{
    std::vector<int>& list = index[key];
    if (list.empty() || list.back() != person)
        list.push_back(person);
}

bool keepGoing(const GedcomProgress& progress, int percent)
{
    return !progress || progress(percent);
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

GedcomImportResult GedcomToDatabase(const QByteArray& bytes, const GedcomProgress& progress)
{
    GedcomImportResult result;
    const QString text = DecodeGedcom(bytes);
    const GedTree tree(text, progress, 10);
    if (tree.cancelled || !keepGoing(progress, 10)) {
        result.cancelled = true;
        return result;
    }

    // Persons, in file order, and the records they point to.
    std::vector<Person> persons;
    NameBook names;
    QHash<QString, int> personById;
    QHash<QString, int> noteById;  // note records
    std::vector<int> familyRecords;
    const size_t recordCount = tree.records.size();
    for (size_t r = 0; r < recordCount; ++r) {
        const int record = tree.records[r];
        const GedLine& line = tree[record];
        if (tagIs(line, "INDI")) {
            const int nameLine = tree.child(record, QLatin1StringView("NAME"));
            if (nameLine < 0) {
                ++result.personsSkipped;
                continue;
            }
            Person p;
            p.name = names.take(trimLow(tree[nameLine].value));
            p.id = line.xref.toString();
            readPerson(tree, record, nameLine, p);
            if (!p.id.isEmpty() && !personById.contains(p.id))
                personById.insert(p.id, int(persons.size()));
            persons.push_back(std::move(p));
        } else if (tagIs(line, "FAM")) {
            familyRecords.push_back(record);
        } else if (tagIs(line, "NOTE") && !line.xref.isEmpty()) {
            noteById.insert(line.xref.toString(), record);
        }
        if (r % 4096 == 0 && !keepGoing(progress, 10 + int(50 * r / recordCount))) {
            result.cancelled = true;
            return result;
        }
    }
    result.persons = int(persons.size());
    if (persons.empty())
        return result;

    // Marriages: each partner collects the date and place of every marriage.
    for (int record : familyRecords) {
        const int h = tree.child(record, QLatin1StringView("HUSB"));
        const int w = tree.child(record, QLatin1StringView("WIFE"));
        const int husband = h >= 0 ? personById.value(trimLow(tree[h].value), -1) : -1;
        const int wife = w >= 0 ? personById.value(trimLow(tree[w].value), -1) : -1;
        if ((h >= 0 && husband < 0) || (w >= 0 && wife < 0)) {
            ++result.familiesSkipped;
            continue;
        }
        ++result.families;
        if (husband < 0 || wife < 0)
            continue;  // one partner: no marriage to record
        tree.forChildren(record, [&](int c, const GedLine& line) {
            if (!tagIs(line, "MARR"))
                return;
            QString date, place;
            eventFacts(tree, c, date, place);
            for (int partner : {husband, wife}) {
                if (!date.isNull())
                    persons[size_t(partner)].marriageDate += QLatin1Char(' ') + date;
                if (!place.isNull())
                    persons[size_t(partner)].marriedAt += QLatin1Char(' ') + place;
            }
        });
    }

    // Partners and children of every family id, in person order.
    IdIndex partnersOf;
    IdIndex childrenOf;
    for (int i = 0; i < int(persons.size()); ++i) {
        for (const QString& f : persons[size_t(i)].ownFamilies)
            addTo(partnersOf, f, i);
        if (!persons[size_t(i)].parentsFamily.isEmpty())
            addTo(childrenOf, persons[size_t(i)].parentsFamily, i);
    }
    const std::vector<int> none;
    auto lookup = [&](const IdIndex& index, const QString& key) -> const std::vector<int>& {
        const auto it = index.constFind(key);
        return it == index.cend() ? none : it.value();
    };

    // Spouses with their children, then parents.
    for (int i = 0; i < int(persons.size()); ++i) {
        Person& p = persons[size_t(i)];
        for (const QString& f : p.ownFamilies) {
            for (int w : lookup(partnersOf, f)) {
                if (w == i)
                    continue;
                SpouseEntry entry{persons[size_t(w)].name, {}};
                for (int c : lookup(childrenOf, f))
                    entry.children << persons[size_t(c)].name;
                p.spouses.push_back(std::move(entry));
            }
        }
        if (!p.parentsFamily.isEmpty()) {
            for (int w : lookup(partnersOf, p.parentsFamily)) {
                if (w == i)
                    continue;
                const Person& parent = persons[size_t(w)];
                if (parent.sex == QLatin1String("Sex: Male"))
                    p.father = QStringLiteral("Father: ") + parent.name;
                else
                    p.mother = QStringLiteral("Mother: ") + parent.name;
            }
        }
    }
    if (!keepGoing(progress, 70)) {
        result.cancelled = true;
        return result;
    }

    // Siblings: full ones share both parent lines, half ones one of them.
    QHash<QString, std::vector<int>> byFather;
    QHash<QString, std::vector<int>> byMother;
    QHash<QString, std::vector<int>> byBoth;
    for (int i = 0; i < int(persons.size()); ++i) {
        const Person& p = persons[size_t(i)];
        if (p.father.size() >= 10)
            byFather[p.father].push_back(i);
        if (p.mother.size() >= 10)
            byMother[p.mother].push_back(i);
        if (p.father.size() >= 10 && p.mother.size() >= 10)
            byBoth[p.father + QChar(0) + p.mother].push_back(i);
    }
    for (int i = 0; i < int(persons.size()); ++i) {
        Person& p = persons[size_t(i)];
        const QString& F = p.father;
        const QString& M = p.mother;
        if (F.size() >= 10 && M.size() >= 10)
            for (int w : byBoth.value(F + QChar(0) + M))
                if (w != i)
                    p.siblings << persons[size_t(w)].name.trimmed();
        if (F.size() < 10 && M.size() < 10)
            continue;
        const std::vector<int> fs = F.size() >= 10 ? byFather.value(F) : std::vector<int>();
        const std::vector<int> ms = M.size() >= 10 ? byMother.value(M) : std::vector<int>();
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
            const Person& o = persons[size_t(w)];
            if (o.father.size() >= 10 && o.father == F && (o.mother.size() < 9 || o.mother != M))
                p.siblings << (o.name + QStringLiteral("[half-f]")).trimmed();
            if (o.mother.size() >= 10 && o.mother == M && (o.father.size() < 9 || o.father != F))
                p.siblings << (o.name + QStringLiteral(" [half-m]")).trimmed();
        }
    }
    if (!keepGoing(progress, 80)) {
        result.cancelled = true;
        return result;
    }

    // The records.
    QStringList content;
    content.reserve(qsizetype(persons.size()) * 16);
    for (const Person& p : persons) {
        content << QString::fromLatin1(kDBRecordStart) + p.name << p.sex << p.born
                << p.birthPlace << p.died << p.deathPlace;
        for (const SpouseEntry& s : p.spouses) {
            content << QStringLiteral("Spouse: ") + s.spouse;
            if (!s.children.isEmpty()) {
                content << QStringLiteral("  Children:");
                for (const QString& c : s.children)
                    content << QStringLiteral("    ") + c;
            }
        }
        content << p.marriageDate << p.marriedAt << p.father << p.mother;
        if (!p.siblings.isEmpty()) {
            content << QStringLiteral("Siblings:");
            for (const QString& s : p.siblings)
                content << QStringLiteral("  ") + s;
        }
        QStringList noteTexts;
        for (int n = 0; n < p.notes.size(); ++n) {
            if (p.noteIsRef[n].isEmpty()) {
                noteTexts << p.notes[n];
            } else if (const int record = noteById.value(p.notes[n], -1); record >= 0) {
                noteTexts << noteText(tree, record);
            }
        }
        const QString note = noteTexts.join(QLatin1Char(' '));
        if (!note.isEmpty())
            content << QStringLiteral("NOTES") << note;
        if (!p.links.isEmpty()) {
            content << QStringLiteral("LINKS");
            for (const QString& link : p.links)
                content << QStringLiteral("Link: ") + link;
        }
        content << QString::fromLatin1(kDBRecordEnd) + p.name << QString();
    }

    QStringList& db = result.dbLines;
    db.reserve(content.size() + qsizetype(persons.size()) + 8);
    db << QString::fromLatin1(kDBIndexStart)
       << QStringLiteral("numNames = %1").arg(persons.size());
    for (const Person& p : persons)
        db << p.name;
    db << QString::fromLatin1(kDBIndexEnd) << QString::fromLatin1(kDBContentStart)
       << QStringLiteral("srcSL = %1").arg(content.size());
    db += content;
    db << QString::fromLatin1(kDBContentEnd);
    keepGoing(progress, 100);
    return result;
}

namespace {

bool holdsRecords(const QStringList& db)
{
    for (const QString& line : db)
        if (line.trimmed().startsWith(QLatin1String(kDBRecordStart)))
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

bool RunGedcomImport(AppContext& app, const QString& gedcomPath, const GedcomProgress& progress,
                     GedcomImportResult* counts)
{
    const QString dbPath = DBFilePath(app.paths.programDataDir);
    // Whatever happens below, the loaded lines end up as the file holds them.
    struct Reload
    {
        AppContext& app;
        ~Reload() { FillDBIndex(app.family, app.paths.programDataDir); }
    } reload{app};

    QFile file(gedcomPath);
    if (!file.open(QIODevice::ReadOnly)) {
        app.prompter.message(QStringLiteral("The GEDCOM file \"%1\" could not be read.").arg(gedcomPath));
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    const bool hadRecords = holdsRecords(ReadDBLines(dbPath));
    if (hadRecords && !AskYesNo(app, QString::fromLatin1(kGedcomReplaceQuestion)))
        return false;

    const GedcomImportResult result = GedcomToDatabase(bytes, progress);
    if (counts) {
        *counts = result;
        counts->dbLines.clear();
    }
    if (result.cancelled)
        return false;
    if (result.persons == 0) {
        app.prompter.message(QString::fromLatin1(kGedcomNoPersonMessage));
        return false;
    }
    if (hadRecords && !copyFile(dbPath, dbPath + QStringLiteral(".bak"))) {
        ShowAlert(app, QStringLiteral("The family database could not be copied to \"%1\"; "
                                      "nothing was imported.")
                           .arg(dbPath + QStringLiteral(".bak")), AlertKind::Error);
        return false;
    }
    if (!WriteDBLines(dbPath, result.dbLines)) {
        ShowAlert(app, QStringLiteral("The family database \"%1\" could not be written; it "
                                      "was left unchanged.")
                           .arg(dbPath), AlertKind::Error);
        return false;
    }
    if (result.personsSkipped > 0 || result.familiesSkipped > 0) {
        app.prompter.message(
            QStringLiteral("Not imported: %1 person records without a name and %2 family "
                           "records naming a partner that is not in the file.")
                .arg(result.personsSkipped)
                .arg(result.familiesSkipped));
    }
    ShowAlert(app,
              QStringLiteral("GEDCOM data decoding complete - %1.  To locate a name in the "
                             "database, enter the first few letter of last name in the Search "
                             "Prompt and press GO.")
                  .arg(result.persons), AlertKind::Information);
    return true;
}
