// The own-server settings file: read by line position, passwords kept only in the
// credential store, old files with passwords in clear still read and then cleaned.
#include "publish/FtpInfoFile.h"
#include "publish/PublishSettings.h"

#include "base/PrefTestFixture.h"

using namespace kv::publish;

namespace {

using PrefFtpInfo = PrefTest;

// Each setting gets a value of its own, so two lines swapped in writing or reading can't go
// unnoticed.
void fillSettings(PublishSettings& s)
{
    s.ftpHost = "ftp.example.org";
    s.ftpUser = "webuser";
    s.ftpPassword = "ftp-secret";
    s.siteDomain = "www.example.org";
    s.siteSubdomain = "kvf/anna";
    s.userFolder = "pages";
    s.audioFolder = "kvfa/anna";
    s.projectFolder = "kvfp/anna";
    s.defaultFolder = "newpages";
    s.programUserName = "anna";
    s.programUserPassword = "anna42";
}

// The file is read by line position, so the two password lines are written with nothing after the
// equals sign instead of being left out; dropping PW would shift every later setting up by one
// line.
const char* const kWrittenSaved =
    "HOST=ftp.example.org\nUSER=webuser\nPW=\nDOMAIN=www.example.org\nSUBDOMAIN=kvf/anna\n"
    "USERFOLDER=pages\nAUDIOFOLDER=kvfa/anna\nPROJECTFOLDER=kvfp/anna\nDEFAULTFOLDER=newpages\n"
    "KVUSERNAME=anna\nKVPASSWORD=\n";

TEST_F(PrefFtpInfo, MissingFileEmptiesEverySettingEvenWithStoredPasswords)
{
    fillSettings(app.publish);
    // Both secrets are in the store, so a reader that asked the store before finding that there is
    // no file would bring a password back.
    creds.secrets = {{kFtpPasswordKey, "x"}, {kProgramUserPasswordKey, "y"}};
    ReadFTPInfo(app.publish, app.credentials, app.paths);
    const PublishSettings& s = app.publish;
    for (const QString& v : {s.ftpHost, s.ftpUser, s.ftpPassword, s.siteDomain, s.siteSubdomain,
                             s.userFolder, s.audioFolder, s.projectFolder, s.defaultFolder,
                             s.programUserName, s.programUserPassword})
        EXPECT_TRUE(v.isEmpty()) << v.toStdString();
    EXPECT_FALSE(s.programUserPasswordSaved);
    // Reading must not create the file, or the next start would find settings that nobody entered.
    EXPECT_FALSE(exists("ftpinfo.txt"));
}

TEST_F(PrefFtpInfo, WriteKeepsPasswordsInTheStoreOnlyAndReadsBack)
{
    fillSettings(app.publish);
    // The last argument says whether the program user's password is to be kept; the FTP password
    // goes to the store either way.
    ASSERT_EQ(WriteFTPLoginInfo(app.publish, app.credentials, app.paths, true), LoginInfoKept::Everything);
    EXPECT_EQ(get("ftpinfo.txt"), kWrittenSaved);
    EXPECT_EQ(creds.read(kFtpPasswordKey), "ftp-secret");
    EXPECT_EQ(creds.read(kProgramUserPasswordKey), "anna42");

    // The settings are copied and then reset, so whatever is read back has to come from the file
    // and the store, not from memory.
    const PublishSettings written = app.publish;
    app.publish = PublishSettings();
    ReadFTPInfo(app.publish, app.credentials, app.paths);
    const PublishSettings& s = app.publish;
    EXPECT_EQ(s.ftpHost, written.ftpHost);
    EXPECT_EQ(s.ftpUser, written.ftpUser);
    EXPECT_EQ(s.ftpPassword, "ftp-secret");
    EXPECT_EQ(s.siteDomain, written.siteDomain);
    EXPECT_EQ(s.siteSubdomain, written.siteSubdomain);
    EXPECT_EQ(s.userFolder, written.userFolder);
    EXPECT_EQ(s.audioFolder, written.audioFolder);
    EXPECT_EQ(s.projectFolder, written.projectFolder);
    EXPECT_EQ(s.defaultFolder, written.defaultFolder);
    EXPECT_EQ(s.programUserName, "anna");
    EXPECT_EQ(s.programUserPassword, "anna42");
    EXPECT_TRUE(s.programUserPasswordSaved);
    EXPECT_EQ(get("ftpinfo.txt"), kWrittenSaved);  // reading changed nothing
}

TEST_F(PrefFtpInfo, NotSavedMeansNoProgramUserPassword)
{
    fillSettings(app.publish);
    // A password from an earlier save. Writing with false has to delete it as well as leave the
    // new one out, which the count of 0 below confirms.
    creds.secrets[kProgramUserPasswordKey] = "older";
    ASSERT_EQ(WriteFTPLoginInfo(app.publish, app.credentials, app.paths, false), LoginInfoKept::Everything);
    EXPECT_TRUE(get("ftpinfo.txt").endsWith("KVUSERNAME=anna\nKVPASSWORD=notsaved\n"));
    EXPECT_EQ(creds.secrets.count(kProgramUserPasswordKey), 0u);
    EXPECT_FALSE(app.publish.programUserPasswordSaved);

    // Even a password that reappears in the store is not used: the file says none is kept.
    creds.secrets[kProgramUserPasswordKey] = "stale";
    ReadFTPInfo(app.publish, app.credentials, app.paths);
    EXPECT_TRUE(app.publish.programUserPassword.isEmpty());
    EXPECT_FALSE(app.publish.programUserPasswordSaved);
    // The word "notsaved" concerns the program user only; the FTP password is still taken from the
    // store in the same read.
    EXPECT_EQ(app.publish.ftpPassword, "ftp-secret");
}

const char* const kOldFile =
    "HOST=ftp.example.org\nUSER=webuser\nPW=clear-ftp\nDOMAIN=www.example.org\n"
    "SUBDOMAIN=kvf/anna\nUSERFOLDER=pages\nAUDIOFOLDER=kvfa/anna\nPROJECTFOLDER=kvfp/anna\n"
    "DEFAULTFOLDER=\nKVUSERNAME=anna\nKVPASSWORD=clearpw\n";

TEST_F(PrefFtpInfo, ClearPasswordsOfAnOldFileMoveIntoTheStore)
{
    put("ftpinfo.txt", kOldFile);
    // This read has side effects: it uses the passwords found in the file, hands them to the store
    // and then rewrites the file without them.
    ReadFTPInfo(app.publish, app.credentials, app.paths);
    EXPECT_EQ(app.publish.ftpPassword, "clear-ftp");
    EXPECT_EQ(app.publish.programUserPassword, "clearpw");
    EXPECT_EQ(creds.read(kFtpPasswordKey), "clear-ftp");
    EXPECT_EQ(creds.read(kProgramUserPasswordKey), "clearpw");
    // Only the two password values leave the file.
    EXPECT_EQ(get("ftpinfo.txt"),
              "HOST=ftp.example.org\nUSER=webuser\nPW=\nDOMAIN=www.example.org\n"
              "SUBDOMAIN=kvf/anna\nUSERFOLDER=pages\nAUDIOFOLDER=kvfa/anna\n"
              "PROJECTFOLDER=kvfp/anna\nDEFAULTFOLDER=\nKVUSERNAME=anna\nKVPASSWORD=\n");

    // The next start finds them in the store.
    app.publish = PublishSettings();
    // The password lines are empty now, so these values can only come from the store.
    ReadFTPInfo(app.publish, app.credentials, app.paths);
    EXPECT_EQ(app.publish.ftpPassword, "clear-ftp");
    EXPECT_EQ(app.publish.programUserPassword, "clearpw");
}

TEST_F(PrefFtpInfo, ClearPasswordsStayInTheFileWhileNoKeyringKeepsThem)
{
    creds.keeps = false;  // secrets last only for this run
    put("ftpinfo.txt", kOldFile);
    ReadFTPInfo(app.publish, app.credentials, app.paths);
    EXPECT_EQ(app.publish.ftpPassword, "clear-ftp");
    EXPECT_EQ(app.publish.programUserPassword, "clearpw");
    EXPECT_EQ(get("ftpinfo.txt"), kOldFile);  // scrubbing now would lose them at the next start

    // A write reports that the passwords last for this run only (the store has said so),
    // still leaves them out of the file, and marks the program user's as not saved: the
    // next start asks for it rather than look for it in a keyring that never had it.
    EXPECT_EQ(WriteFTPLoginInfo(app.publish, app.credentials, app.paths, true), LoginInfoKept::ForThisSession);
    // Both old passwords begin with "clear", so this one check covers them together.
    EXPECT_FALSE(get("ftpinfo.txt").contains("clear"));
    EXPECT_TRUE(get("ftpinfo.txt").startsWith("HOST=ftp.example.org\nUSER=webuser\nPW=\n"));
    // The two passwords are marked differently: PW stays empty, while the program user's line says
    // "notsaved", which keeps a later read from consulting the store for it.
    EXPECT_TRUE(get("ftpinfo.txt").endsWith("\nKVPASSWORD=notsaved\n"));
    EXPECT_EQ(app.publish.programUserPassword, "clearpw") << "still known for this run";
}

TEST_F(PrefFtpInfo, SiteFoldersOutsideTheirPrefixReadAsEmpty)
{
    // Three ways to leave the expected folder: a path that starts with "kvf/" but climbs out
    // through "..", a backslash inside a name, and a leading slash in front of an otherwise good
    // path.
    put("ftpinfo.txt", "HOST=h\nUSER=u\nPW=\nDOMAIN=d\nSUBDOMAIN=kvf/../../x\nUSERFOLDER=a\\b\n"
                       "AUDIOFOLDER=/kvfa/anna\nPROJECTFOLDER=kvfp/anna\nDEFAULTFOLDER=\n"
                       "KVUSERNAME=anna\nKVPASSWORD=\n");
    ReadFTPInfo(app.publish, app.credentials, app.paths);
    EXPECT_EQ(app.publish.siteSubdomain, "");
    EXPECT_EQ(app.publish.userFolder, "");
    EXPECT_EQ(app.publish.audioFolder, "");
    // A bad line empties its own setting only; the valid folder after the three bad ones is still
    // read.
    EXPECT_EQ(app.publish.projectFolder, "kvfp/anna");
}

struct FtpCase {
    // Parameterised tests show the case by its name.
    friend void PrintTo(const FtpCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* file;
    const char* host;
    const char* ftpPassword;
    // Must be a single folder name: "../../etc" and ".." both read as empty, since the value
    // becomes part of a server path.
    const char* defaultFolder;
    const char* userName;
    const char* userPassword;
};
// The store holds "stored-ftp" and "stored-user" in every case.
const FtpCase kFtpCases[] = {
    {"ten_lines_take_user_password_from_store",
     "HOST=h\nUSER=u\nPW=\nD=\nS=\nU=\nA=\nP=\nDEFAULTFOLDER=f\nKVUSERNAME=anna\n", "h",
     "stored-ftp", "f", "anna", "stored-user"},
    {"nine_lines_of_the_ftp_manager_give_no_user",
     "HOST=h\nUSER=u\nPW=\nD=\nS=\nU=\nA=\nP=\nDEFAULTFOLDER=f\n", "h", "stored-ftp", "f", "", ""},
    {"three_lines_leave_the_rest_empty", "HOST=h\nUSER=u\nPW=\n", "h", "stored-ftp", "", "", ""},
    {"no_ftp_user_no_stored_password", "HOST=h\nUSER=\nPW=\n", "h", "", "", "", ""},
    {"keys_are_not_looked_at",
     "host=h\nLOGIN=u\nPASS=\nx\nx\nx\nx\nx\nfolder=f\nname=anna\npw=\n", "h", "stored-ftp", "f",
     "anna", "stored-user"},
    {"line_without_equals_gives_whole_text",
     "ftp.example.org\nu\n\n\n\n\n\n\nmy folder\nanna\n", "ftp.example.org", "stored-ftp",
     "my folder", "anna", "stored-user"},
    {"value_keeps_later_equals", "HOST=a=b\nUSER=u\nPW=\n\n\n\n\n\nDEFAULTFOLDER=x=y\n", "a=b",
     "stored-ftp", "x=y", "", ""},
    {"not_saved_word_exactly", "HOST=h\nUSER=u\nPW=\n\n\n\n\n\n\nKVUSERNAME=anna\nKVPASSWORD=notsaved\n",
     "h", "stored-ftp", "", "anna", ""},
    {"not_saved_in_other_case_is_a_password",
     "HOST=h\nUSER=u\nPW=\n\n\n\n\n\n\nKVUSERNAME=anna\nKVPASSWORD=NotSaved\n", "h", "stored-ftp",
     "", "anna", "NotSaved"},
    {"windows_line_ends", "HOST=h\r\nUSER=u\r\nPW=\r\n\r\n\r\n\r\n\r\n\r\nDEFAULTFOLDER=f\r\n", "h",
     "stored-ftp", "f", "", ""},
    {"empty_file", "", "", "", "", "", ""},
    // Folder names become server paths: anything that is not one folder reads as empty.
    {"default_folder_with_slash_is_dropped",
     "HOST=h\nUSER=u\nPW=\n\n\n\n\n\nDEFAULTFOLDER=../../etc\nKVUSERNAME=anna\n", "h",
     "stored-ftp", "", "anna", "stored-user"},
    {"default_folder_dot_dot_is_dropped", "HOST=h\nUSER=u\nPW=\n\n\n\n\n\nDEFAULTFOLDER=..\n",
     "h", "stored-ftp", "", "", ""},
    {"user_name_with_slash_is_dropped",
     "HOST=h\nUSER=u\nPW=\n\n\n\n\n\nDEFAULTFOLDER=f\nKVUSERNAME=a/b\n", "h", "stored-ftp",
     "f", "", ""},
};

// PrefTest already is a test fixture, so the parameter interface alone is added to it.
class PrefFtpInfoLines : public PrefTest, public ::testing::WithParamInterface<FtpCase> {};

TEST_P(PrefFtpInfoLines, ReadAsExpected)
{
    const FtpCase& c = GetParam();
    // Both secrets are present in every case, so an empty expected password proves that the store
    // was passed over, not that it had nothing to give.
    creds.secrets = {{kFtpPasswordKey, "stored-ftp"}, {kProgramUserPasswordKey, "stored-user"}};
    put("ftpinfo.txt", c.file);
    ReadFTPInfo(app.publish, app.credentials, app.paths);
    EXPECT_EQ(app.publish.ftpHost, QString::fromUtf8(c.host));
    EXPECT_EQ(app.publish.ftpPassword, QString::fromUtf8(c.ftpPassword));
    EXPECT_EQ(app.publish.defaultFolder, QString::fromUtf8(c.defaultFolder));
    EXPECT_EQ(app.publish.programUserName, QString::fromUtf8(c.userName));
    EXPECT_EQ(app.publish.programUserPassword, QString::fromUtf8(c.userPassword));
}
INSTANTIATE_TEST_SUITE_P(Pref, PrefFtpInfoLines, ::testing::ValuesIn(kFtpCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
