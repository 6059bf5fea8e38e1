#include "family/DBLines.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace kv::family;

namespace {

// Every edit the database window makes, at the first line, in the middle and at the end,
// checked against the same edits on a plain list, with characters of several UTF-8 lengths
// and empty lines so a wrong line start shows.
TEST(DBLines, EditsMatchAListOfStrings)
{
    QStringList model = {"[index]", "Müller, Jürgen", "", "[index:end]", "[content]", "€uro 😀",
                         "[content:end]"};
    DBLines db(model);
    struct Edit { int first, count; QStringList lines; };
    const Edit edits[] = {
        {0, 0, {"first"}},
        {1, 1, {}},
        {3, 0, {"ä", "", "[ID]ß"}},
        {2, 3, {"one"}},
        {7, 0, {"after the last"}},
        {6, 2, {"ÿ", "end"}},
        {0, 3, {"", "x"}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.first);
        db.replace(e.first, e.count, e.lines);
        model.remove(e.first, e.count);
        for (qsizetype i = 0; i < e.lines.size(); ++i)
            model.insert(e.first + i, e.lines[i]);
        ASSERT_EQ(db.toStringList(), model);
        EXPECT_EQ(db.utf8(), (model.join('\n') + '\n').toUtf8());
        for (const QString& line : model)
            EXPECT_EQ(db.line(db.indexOf(line)), line);
    }
    EXPECT_EQ(db.indexOf("x", 2), -1);
    EXPECT_EQ(db.mid(db.size() - 1, 5), QStringList({model.last()}));
    db.remove(0, db.size());
    EXPECT_TRUE(db.isEmpty());
    EXPECT_TRUE(db.utf8().isEmpty());
}

// The bytes of a file as read: what this program writes is kept as is (no copy), anything
// else ends in the same held form.
TEST(DBLines, FileBytesInEveryEncodingAndLineEnd)
{
    const QString text = QString::fromUtf8("[index]\nMüller, Jürgen\n\n[content:end]\n");
    const QByteArray utf8 = text.toUtf8();
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    struct Case { const char* name; QByteArray bytes; };
    const Case cases[] = {
        {"utf-8", utf8},
        {"no final line end", utf8.chopped(1)},
        {"crlf", QByteArray(utf8).replace("\n", "\r\n")},
        {"cr", QByteArray(utf8).replace("\n", "\r")},
        {"utf-8 mark", "\xEF\xBB\xBF" + utf8},
        {"utf-16 mark", toUtf16(text)},
        {"windows-1252", "[index]\nM\xfcller, J\xfcrgen\n\n[content:end]"},
    };
    for (const Case& c : cases) {
        const DBLines db = DBLines::fromFileBytes(c.bytes);
        EXPECT_EQ(db.utf8(), utf8) << c.name;
        EXPECT_EQ(db.toStringList(), QStringList({"[index]", "Müller, Jürgen", "", "[content:end]"})) << c.name;
    }
    EXPECT_EQ(DBLines::fromFileBytes(utf8).utf8().constData(), utf8.constData());
    EXPECT_TRUE(DBLines::fromFileBytes({}).isEmpty());
}

}  // namespace
