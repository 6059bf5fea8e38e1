// "phone.txt" and "message.txt": one line holding the number, replaced whole.
#include "support/TestApp.h"
#include "web/links/DialNumberFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kv::web;

namespace {

// Saves dial numbers into a temporary ProgramData folder and compares the raw bytes on disk, then
// makes the write fail and checks the result and the message. A file that cannot be opened reads
// as a marker text, so it differs from an empty one.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(DialNumberFiles, TheNumberIsOneLineReplacingTheOldFileWhole)
{
    TestApp t;
    const QString data = t.root() + "/ProgramData/";
    QDir().mkpath(data);
    struct Case { const char* name; QString typed; QByteArray want; };
    // Each row overwrites the file of the row before. The text is cut at the first line break, one
    // newline is added even to an empty number, and other scripts are stored as UTF-8.
    const Case cases[] = {
        {"as_typed", "+1 (555) 010-2030", "+1 (555) 010-2030\n"},
        {"shorter_than_before", "12", "12\n"},
        {"empty", "", "\n"},
        {"a_pasted_second_line_is_dropped", "555\r\nsecond line", "555\n"},
        {"not_ascii", "\u0661\u0662", "\xD9\xA1\xD9\xA2\n"},
    };
    // Longer than any new number, so leftover bytes would show if the file were not replaced
    // whole.
    QFile old(data + "phone.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("a much longer number left from before\nand a second line\n");
    old.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SaveDialNumber(data, kPhoneNumberFile, c.typed));
        EXPECT_EQ(read(data + "phone.txt"), c.want);
    }
    // Also shows that no temporary file stays behind.
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList({"phone.txt"}));
}

TEST(DialNumberFiles, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas)
{
    TestApp t;
    const QString data = t.root() + "/ProgramData/";
    QDir().mkpath(data + "message.txt");  // a folder where the file should be
    EXPECT_FALSE(SaveDialNumber(data, kMessageNumberFile, "555"));
    EXPECT_TRUE(QFileInfo(data + "message.txt").isDir());
    EXPECT_FALSE(SaveDialNumber(t.root() + "/missing/", kMessageNumberFile, "555"));
    EXPECT_FALSE(QFile::exists(t.root() + "/missing/message.txt"));

    t.app().paths.programDataDir = data;
    // The folder named message.txt is still in the way, so this save fails too; the message has to
    // be announced before the call.
    t.prompter.expectMessage("message.txt could not be saved.");
    SaveDialNumber(t.app().prompter, t.app().paths, kMessageNumberFile, "555");
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
