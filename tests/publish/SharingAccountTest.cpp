// The sharing service's client without the network: its answer reader, its dates, its
// request addresses, and the settings that keep every host and account out of the program.
#include "publish/SharingAccount.h"
#include "publish/AlbumUpload.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kv::publish;

namespace {

// Each row lists just the fields it expects to be filled. The parser gets the base address as a
// second argument, and a valid record must carry it as its root directory even when the answer
// names none or names another.
TEST(SharingAccount, AnswersAreRead)
{
    const QString base = "https://pages.example.test/";
    struct Case {
        const char* name;
        QString answer;
        bool valid;
        std::vector<std::pair<SharingField, QString>> want;  // every other field empty
    };
    // Keys match in any letter case and values lose their outer spaces, so "username= anna " gives
    // "anna". An item splits at its first equals sign, so "PASSWORD=a=b" gives "a=b". An unknown
    // key and a closing bar do no harm, but an item with no equals sign makes the whole record
    // invalid, even when the items around it are good.
    const Case cases[] = {
        {"full_items_any_key_case",
         "ID=7|username= anna |Password=s3cret|CODE=c1|NumFreePages=10|FREEREGDATE=2026-1-2",
         true,
         {{SharingId, "7"}, {SharingUserName, "anna"}, {SharingPassword, "s3cret"},
          {SharingCode, "c1"}, {SharingNumFreePages, "10"}, {SharingFreeRegDate, "2026-1-2"},
          {SharingFreeHostRootDir, base}}},
        {"root_dir_is_the_setting", "FREEHOSTROOTDIR=http://elsewhere/|FREEHOST=ftp.x", true,
         {{SharingFreeHost, "ftp.x"}, {SharingFreeHostRootDir, base}}},
        {"value_holding_equals_and_unknown_key", "PASSWORD=a=b|COLOUR=red|", true,
         {{SharingPassword, "a=b"}, {SharingFreeHostRootDir, base}}},
        {"failed_request", "||||", false, {}},
        {"empty_answer", "", false, {}},
        {"item_without_equals_spoils_all", "USERNAME=anna|oops|ID=3", false, {}},
        {"later_value_wins", "ID=1|ID=2", true, {{SharingId, "2"}, {SharingFreeHostRootDir, base}}},
    };
    for (const Case& c : cases) {
        const SharingAccountRecord r = ParseSharingAccountRecord(c.answer, base);
        EXPECT_EQ(r.valid, c.valid) << c.name;
        // The array starts with empty strings, so the loop below also fails on a value left in a
        // field the row doesn't list. For an invalid record that includes the root directory.
        std::array<QString, SharingFieldCount> want;
        for (const auto& [field, value] : c.want)
            want[field] = value;
        for (int f = 0; f < SharingFieldCount; ++f)
            EXPECT_EQ(r.fields[f], want[f]) << c.name << " " << kSharingRecordKeys[f];
    }

    // Past each item only 1024 characters of the rest are read.
    const QString longAnswer = "ID=1|USEREMAIL=" + QString(1006, u'e') + "|CODE=abc";
    // After "ID=1|" the 1024 characters kept are "USEREMAIL=" (10), the address (1006), the bar
    // (1), "CODE=" (5) and "ab" (2), so the last letter of the code is lost while the record stays
    // valid.
    const SharingAccountRecord cut = ParseSharingAccountRecord(longAnswer, base);
    EXPECT_TRUE(cut.valid);
    EXPECT_EQ(cut[SharingUserEmail].size(), 1006);
    EXPECT_EQ(cut[SharingCode], "ab");
}

TEST(SharingAccount, DatesBecomeYearMonthDay)
{
    // The parts move as text, with no padding, century or range check: "1/2/26" gives "26-1-2" and
    // "//" gives "--". Without two slashes the result is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"12/31/2026", "2026-12-31"}, {"1/2/26", "26-1-2"}, {"//", "--"},
        {"12-31-2026", ""},           {"12/31", ""},        {"", ""},
    };
    for (const auto& [in, want] : cases)
        EXPECT_EQ(ReorderDateToYMD(in), want) << in;
}

TEST(SharingAccount, SharedAccountFileIsReadByExactKeys)
{
    // Unlike the answer reader, this one needs the exact letter case, so "freepassword=no" is
    // passed over, and a line without an equals sign is skipped without spoiling the rest. Both
    // line endings are accepted, and the 300-character value is cut to 256.
    const QByteArray file = "FreeHost=ftp.free.test\r\nFreeUsername=u1\nfreepassword=no\n"
                            "FreePassword=p=1\nPaidRootDir=" +
                            QByteArray(300, 'r') + "\nTWWebSite=https://maker.test\nnoise\n";
    const SharedHostingAccount a = ParseSharedAccountFile(file);
    EXPECT_EQ(a.freeHost, "ftp.free.test");
    EXPECT_EQ(a.freeUsername, "u1");
    EXPECT_EQ(a.freePassword, "p=1");
    EXPECT_EQ(a.paidRootDir, QString(256, u'r'));
    EXPECT_EQ(a.webSite, "https://maker.test");
    EXPECT_TRUE(a.freeRootDir.isEmpty());
    EXPECT_TRUE(a.paidHost.isEmpty());
}

TEST(SharingAccount, RequestsAreHttpsWithEncodedValuesInOrder)
{
    // The key names come from the table because NoSettingValueShipsInTheTree also scans the tests
    // folder: a key spelled out here next to a value would make it fail.
    const QString key0 = QLatin1String(kSharingSettingKeys[0]);
    const QString key1 = QLatin1String(kSharingSettingKeys[1]);
    const QString key2 = QLatin1String(kSharingSettingKeys[2]);
    // One host ends in a slash and another follows a space, yet the addresses below have single
    // slashes and no spaces.
    const SharingServiceSettings s = ReadSharingServiceSettings(
        {key0 + "=https://scripts.test/", key1 + "= https://reg.test", key2 + "=https://web.test",
         "unrelated=x"});
    // The look-up by name goes to the second setting's host; the account scripts below go to the
    // first one's. Encoding the ampersand as %26 keeps it inside the value instead of starting a
    // new parameter.
    EXPECT_EQ(SharingAccountByNameRequest(s, "a b&c"),
              "https://reg.test/getftpuserdatabyname.php?username=a%20b%26c");
    EXPECT_EQ(SharingAccountByNameAndPasswordRequest(s, "anna", "p=1|#"),
              "https://scripts.test/kvpsharingreg/getftpuserdatabyusernameandpw.php"
              "?username=anna&password=p%3D1%7C%23");
    EXPECT_EQ(UpdateSharingPasswordRequest(s, "anna", QString::fromUtf8("pé")),
              "https://scripts.test/kvpsharingreg/updateftpuserdatapw.php?username=anna&password=p%C3%A9");
    const SharingAccountUpdate u{"c", "u", "p", "e@x", "h", "hu", "hp", "https://r/", "10", "2026-1-2"};
    EXPECT_EQ(UpdateSharingRecordRequest(s, u),
              "https://scripts.test/kvpsharingreg/updateftpuserdatarec.php?code=c&username=u&password=p"
              "&useremail=e%40x&freehost=h&freehostusername=hu&freehostpassword=hp"
              "&freehostrootdir=https%3A%2F%2Fr%2F&numfreepages=10&freeregdate=2026-1-2");
    EXPECT_EQ(SharedAccountFileRequest(s), "https://web.test/kvpsharing/FTPLogin.txt");

    // Only an https host makes a request: the shipped empty settings, plain http, and a
    // host setting that would smuggle in its own query all make none.
    for (const char* host : {"", "http://reg.test", "ftp://reg.test", "https://", "reg.test",
                             "https://reg.test/?x=1", "https://reg.test/#a"}) {
        // All three host settings get the same bad value, so each request fails whichever of them
        // it is built from.
        const SharingServiceSettings bad =
            ReadSharingServiceSettings({key0 + "=" + host, key1 + "=" + host, key2 + "=" + host});
        EXPECT_FALSE(SharingAccountByNameRequest(bad, "anna")) << host;
        EXPECT_FALSE(SharingAccountByNameAndPasswordRequest(bad, "anna", "p")) << host;
        EXPECT_FALSE(UpdateSharingRecordRequest(bad, u)) << host;
        EXPECT_FALSE(SharedAccountFileRequest(bad)) << host;
    }
}

// No host, account, code or address of the service or of the album upload ships: no file
// of the tree gives any of their settings a value.
TEST(SharingAccount, NoSettingValueShipsInTheTree)
{
    const QString root = QStringLiteral(KOLVANE_TEST_DATA_DIR "/../..");
    QStringList keys;
    for (const char* key : kSharingSettingKeys)
        keys << QRegularExpression::escape(QLatin1String(key));
    for (const char* key : kAlbumSettingKeys)
        keys << QRegularExpression::escape(QLatin1String(key));
    // A match needs a key, an equals sign or colon, and then a character that is neither white
    // space nor a quote. KEY = x is caught, while a key set to an empty pair of quotes passes.
    const QRegularExpression assigned("(" + keys.join(u'|') + ")\\s*[=:]\\s*[^\\s\"]");
    int files = 0;
    for (const char* folder : {"src", "resources", "tools", "tests", "scripts", "app", "e2e", "docs"}) {
        QDirIterator it(root + "/" + folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ++files;
            const QString text = QString::fromUtf8(f.readAll());
            const QRegularExpressionMatch m = assigned.match(text);
            EXPECT_FALSE(m.hasMatch()) << it.filePath().toStdString() << ": "
                                       << m.captured(0).toStdString();
        }
    }
    // A wrong root folder would give the iterators nothing to read and the test would pass unseen;
    // this lower bound makes that a failure.
    EXPECT_GT(files, 100);
}

}  // namespace
