#pragma once

#include "publish/FtpClient.h"
#include "publish/SharingAccount.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

// The sharing service's settings file in the program data folder ("Key=value" lines with
// the keys of kSharingSettingKeys). The program ships none; without it every setting is
// empty and no request is made.
inline constexpr const char* kSharingSettingsFile = "SharingService.txt";
// The lines of that file, line ends dropped; none when it is missing.
QStringList SharingSettingsLines(const QString& programDataDir);
SharingServiceSettings LoadSharingServiceSettings(const QString& programDataDir);

// The network half of the sharing service's client: the account requests over https with
// verified certificates, the shared account file read into memory (never written to a
// folder), and the FTP clients of the shared account and of the user's account record.
// No window that uses it is reachable from a command.
class SharingService
{
public:
    // `caFile` stands in for the system's certificate authorities; only tests set it.
    SharingService(platform::Prompter& prompter, const platform::ProductPaths& paths, SharingServiceSettings settings,
                   QString caFile = {});
    ~SharingService();

    // One GET of a request address. Without an https address, when the certificate does
    // not verify or no answer comes, the message "Request from internet failed" is shown
    // (never naming the address) and the answer is "||||".
    QString requestFromInternet(const std::optional<QString>& address);

    // The account requests; each answer is parsed into sharingAccount() and returned.
    const SharingAccountRecord& GetSharingAccountByName(const QString& userName);
    const SharingAccountRecord& GetSharingAccountByNameAndPassword(const QString& userName,
                                                                   const QString& password);
    const SharingAccountRecord& UpdateSharingAccountPassword(const QString& userName,
                                                             const QString& newPassword);
    const SharingAccountRecord& UpdateSharingAccountRecord(const SharingAccountUpdate& update);
    // The last answer's text (the password window's hidden field).
    const QString& lastAnswer() const { return mLastAnswer; }
    const SharingAccountRecord& sharingAccount() const { return mRecord; }

    // Fetches the shared account file and reads it in memory: "SUCCESS" or "ERROR".
    QString DownloadFTPLoginFile();
    // DownloadFTPLoginFile, and on success the values into sharedHostingAccount() and
    // makerSiteURL(). True on success.
    bool GetFTPLoginInfo();
    const SharedHostingAccount& sharedHostingAccount() const { return mShared; }
    const QString& makerSiteURL() const { return mMakerSiteUrl; }

    // A client of its own to the shared account (FreeHost, FreeUsername, FreePassword).
    bool ConnectSharingFTPHost();
    void DisconnectSharingFTPHost();
    // Makes the folder on the shared account when connected and the name is one plain
    // path segment.
    bool MakeSharingUserFolder(const QString& folderName);
    // A client to the parsed record's FREEHOST with its user name and password.
    bool ConnectAccountFTPHost();
    void DisconnectAccountFTPHost();

    const SharingServiceSettings& settings() const { return mSettings; }

private:
    const SharingAccountRecord& parse(const QString& answer);

    platform::Prompter& mPrompter;
    const platform::ProductPaths& mPaths;
    SharingServiceSettings mSettings;
    QString mCaFile;
    SharingAccountRecord mRecord;
    QString mLastAnswer;
    SharedHostingAccount mShared;
    QString mMakerSiteUrl;
    std::unique_ptr<FtpClient> mSharingFtp;
    std::unique_ptr<FtpClient> mAccountFtp;
};

// What the sign-up windows' fields hold.
struct SharingSignUpFields
{
    QString userName, password, repeatedPassword;
};
// The sign-up window's OK: the checks, the name look-up, the record sent with the shared
// account and today's date, and the user's folder on the shared account. Messages go
// through alerts. True when the window closes (registered).
bool SignUpForSharing(platform::Prompter& prompter, SharingService& service,
                      const SharingSignUpFields& fields, const QDate& today);

struct SharingPasswordChange
{
    QString userName, currentPassword, newPassword, repeatedNewPassword;
};
// The password window's Submit. True when the window closes (every way past the checks
// of the new password).
bool ChangeSharingPassword(platform::Prompter& prompter, SharingService& service,
                           const SharingPasswordChange& fields);

// The second sign-up window's button: the checks, then the name look-up (its answer is
// not used).
void SignUpForSharingSite(platform::Prompter& prompter, SharingService& service,
                          const SharingSignUpFields& fields);

}  // namespace kv::publish
