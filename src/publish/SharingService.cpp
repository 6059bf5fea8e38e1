/*
 * Runs the sharing service's sign-up and password change on top of https requests and two separate
 * FTP connections. Each account answer is parsed into one record that the service holds, and the
 * request methods return references to it, so a later request changes what an earlier reference
 * shows. Sign-up looks up the name, fetches the shared account file, stores the record and makes
 * the user's folder, in that order. A password change connects first, then checks the current
 * password and sends the new one.
 */
#include "publish/SharingService.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "platform/HttpClient.h"
#include "platform/Prompter.h"
#include "publish/ServerNames.h"

#include <QFile>

namespace kv::publish {

using base::AlertKind;
using base::ShowAlert;
using platform::Prompter;

namespace {

// Handed to the record parser like a real answer. It holds no "=", so it gives an invalid record,
// and callers need just one test for a failed transfer and a useless answer.
const QString kFailedAnswer = QStringLiteral("||||");

const QString& browserAgent()
{
    static const QString agent = QStringLiteral(
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/65.0.3325.181 Safari/537.36");
    return agent;
}

}  // namespace

QStringList SharingSettingsLines(const QString& programDataDir)
{
    QFile file(programDataDir + QLatin1String(kSharingSettingsFile));
    // A file that cannot be opened gives no lines and so empty settings; with empty hosts the
    // request builders then yield no address.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // A file that ends in a line break gives one last empty line. It is kept, as the settings
    // reader passes over lines without "=".
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(QString::fromUtf8(line));
    }
    return lines;
}

SharingServiceSettings LoadSharingServiceSettings(const QString& programDataDir)
{
    return ReadSharingServiceSettings(SharingSettingsLines(programDataDir));
}

SharingService::SharingService(platform::Prompter& prompter, const platform::ProductPaths& paths,
                               SharingServiceSettings settings,
                               QString caFile)
    : mPrompter(prompter), mPaths(paths), mSettings(std::move(settings)), mCaFile(std::move(caFile))
{
}

SharingService::~SharingService()
{
    // Both connections are closed here in case the service goes away while one is still open.
    DisconnectSharingFTPHost();
    DisconnectAccountFTPHost();
}

QString SharingService::requestFromInternet(const std::optional<QString>& address)
{
    platform::HttpResult result;
    if (address)
        result = platform::HttpsGet(*address, browserAgent(), mCaFile);
    if (!result.ok) {
        // The user is told at this point, so a caller that also alerts on an invalid record shows
        // its message after this one.
        mPrompter.message(QStringLiteral("Request from internet failed"));
        return kFailedAnswer;
    }
    return QString::fromUtf8(result.body);
}

const SharingAccountRecord& SharingService::parse(const QString& answer)
{
    // The held record is replaced by a failed answer too, which empties its fields.
    // ConnectAccountFTPHost then finds no host until a later request succeeds.
    mLastAnswer = answer;
    mRecord = ParseSharingAccountRecord(answer, mSettings.publicBaseAddress);
    return mRecord;
}

const SharingAccountRecord& SharingService::GetSharingAccountByName(const QString& userName)
{
    return parse(requestFromInternet(SharingAccountByNameRequest(mSettings, userName)));
}

const SharingAccountRecord& SharingService::GetSharingAccountByNameAndPassword(
    const QString& userName, const QString& password)
{
    return parse(requestFromInternet(
        SharingAccountByNameAndPasswordRequest(mSettings, userName, password)));
}

const SharingAccountRecord& SharingService::UpdateSharingAccountPassword(
    const QString& userName, const QString& newPassword)
{
    return parse(
        requestFromInternet(UpdateSharingPasswordRequest(mSettings, userName, newPassword)));
}

const SharingAccountRecord& SharingService::UpdateSharingAccountRecord(
    const SharingAccountUpdate& update)
{
    return parse(requestFromInternet(UpdateSharingRecordRequest(mSettings, update)));
}

// Fails without a message, unlike requestFromInternet, and leaves the shared account as it was.
// The result is a word, which GetFTPLoginInfo compares exactly.
QString SharingService::DownloadFTPLoginFile()
{
    const std::optional<QString> address = SharedAccountFileRequest(mSettings);
    if (!address)
        return QStringLiteral("ERROR");
    const platform::HttpResult result = platform::HttpsGet(*address, browserAgent(), mCaFile);
    if (!result.ok)
        return QStringLiteral("ERROR");
    mShared = ParseSharedAccountFile(result.body);
    return QStringLiteral("SUCCESS");
}

bool SharingService::GetFTPLoginInfo()
{
    if (DownloadFTPLoginFile() != QLatin1String("SUCCESS"))
        return false;
    // Set after a successful download, so it comes from the same file as the shared account; after
    // a failure both keep their former values.
    mMakerSiteUrl = mShared.freeRootDir;
    return true;
}

bool SharingService::ConnectSharingFTPHost()
{
    // The old client goes first, so a failed attempt does not leave an earlier connection in use.
    DisconnectSharingFTPHost();
    // The host is empty until GetFTPLoginInfo has read an account file that names one, so that
    // call has to come earlier.
    if (mShared.freeHost.isEmpty())
        return false;
    mSharingFtp = std::make_unique<FtpClient>(
        mPrompter, mPaths, FtpAccount{mShared.freeHost, mShared.freeUsername, mShared.freePassword, {}});
    return bool(mSharingFtp->connect());
}

void SharingService::DisconnectSharingFTPHost()
{
    // May be called with no connection: the test skips the log-off, and resetting an empty pointer
    // does nothing.
    if (mSharingFtp)
        mSharingFtp->disconnect();
    mSharingFtp.reset();
}

bool SharingService::MakeSharingUserFolder(const QString& folderName)
{
    // A client whose connection failed stays in the pointer, so having one is not enough and its
    // state is asked as well. The name is tested here again because this method can be called
    // without the sign-up's checks.
    if (!mSharingFtp || !mSharingFtp->connected() || !IsServerPathSegment(folderName))
        return false;
    return bool(mSharingFtp->makeDirectory(folderName));
}

bool SharingService::ConnectAccountFTPHost()
{
    DisconnectAccountFTPHost();
    // Host and log-in come from the record of the latest request, not from the shared account
    // file. Without a request that brought a FREEHOST value, nothing is tried.
    if (mRecord[SharingFreeHost].isEmpty())
        return false;
    mAccountFtp = std::make_unique<FtpClient>(
        mPrompter, mPaths, FtpAccount{mRecord[SharingFreeHost], mRecord[SharingFreeHostUserName],
                         mRecord[SharingFreeHostPassword], {}});
    return bool(mAccountFtp->connect());
}

void SharingService::DisconnectAccountFTPHost()
{
    if (mAccountFtp)
        mAccountFtp->disconnect();
    mAccountFtp.reset();
}

bool SignUpForSharing(Prompter& prompter, SharingService& service,
                      const SharingSignUpFields& fields, const QDate& today)
{
    // The lower-case forms are used from here on: for the length tests, the request, the folder
    // name and the comparison with the stored record. Passwords that differ in letter case alone
    // therefore match.
    const QString user = fields.userName.toLower();
    const QString password = fields.password.toLower();
    const QString repeated = fields.repeatedPassword.toLower();
    const auto refuse = [&](const char* message) {
        ShowAlert(prompter, QString::fromUtf8(message), AlertKind::Error);
        return false;
    };
    // Empty fields are tested before lengths, so a blank field gets its own message and not the
    // one about being too short.
    if (user.isEmpty())
        return refuse("You must enter a user name to register for the Sharing Site.");
    if (password.isEmpty())
        return refuse("You must enter a password to register for the Sharing Site.");
    if (repeated.isEmpty())
        return refuse("You must enter a confirmation password to register for the Sharing Site.");
    if (user.size() < 6)
        return refuse("Your user name must be at least 6 characters long.");
    if (password.size() < 8)
        return refuse("Your password must be at least 8 characters long.");
    if (password != repeated)
        return refuse("The passwords you have entered do not match.");

    const char* failed =
        "An error has occurred in registering for the Kolvane Pro Sharing Site.  Please try again.";
    // The name becomes a folder on the shared account: one plain path segment only.
    if (!IsServerPathSegment(user))
        return refuse(failed);
    const SharingAccountRecord& existing = service.GetSharingAccountByName(user);
    // Three outcomes are told apart: an invalid record means the look-up failed, a valid one with
    // a user name means the name is taken, and a valid one with an empty user name, as from
    // "USERNAME=", means it is free. Both tests must be done before the update below overwrites
    // this record.
    if (!existing.valid)
        return refuse(failed);
    if (!existing[SharingUserName].isEmpty())
        return refuse("This username is already taken.  Please try another.");

    // Has to succeed before the shared account is read, since it is what fills it.
    if (!service.GetFTPLoginInfo())
        return refuse(failed);
    const SharedHostingAccount& shared = service.sharedHostingAccount();
    // Month/day/year whatever the locale, so the date reaches the service in one order.
    const QString date = ReorderDateToYMD(today.toString(QStringLiteral("M/d/yyyy")));
    // Filled by position, so the order must follow the members of SharingAccountUpdate; two
    // strings swapped would still compile. The "10" lands in numFreePages.
    const SharingAccountUpdate update{service.settings().accountCode,
                                      user,
                                      password,
                                      service.settings().ownerEmail,
                                      shared.freeHost,
                                      shared.freeUsername,
                                      shared.freePassword,
                                      service.makerSiteURL(),
                                      QStringLiteral("10"),
                                      date};
    const SharingAccountRecord& stored = service.UpdateSharingAccountRecord(update);
    // An answer that can be read does not prove the record was stored. The code, name and password
    // must come back exactly as they were sent, letter case included.
    if (!stored.valid || stored[SharingCode] != update.code ||
        stored[SharingUserName] != user || stored[SharingPassword] != password)
        return refuse(failed);

    // The record is stored; without the user's folder uploads would fail later, so the
    // sign-up only counts when the folder was made.
    const bool made = service.ConnectSharingFTPHost() && service.MakeSharingUserFolder(user);
    // Closed before the outcome is shown, on failure as well, so the connection is not held open
    // while a message waits. After a failed connection the folder step was skipped, and this call
    // drops the unused client.
    service.DisconnectSharingFTPHost();
    if (!made)
        return refuse(failed);
    ShowAlert(prompter,
              QStringLiteral("You have successful registered on the Kolvane Pro Sharing Site.  "
                             "Please make a note of your user name and password.  You will "
                             "need both of these to upload your pages."),
              AlertKind::Information);
    return true;
}

// The result tells whether the attempt was carried out, not whether it worked. Mismatched or short
// new passwords give false before anything is sent; from the connection on the answer is true,
// even when the server is out of reach or the current password is wrong.
bool ChangeSharingPassword(Prompter& prompter, SharingService& service,
                           const SharingPasswordChange& fields)
{
    const QString user = fields.userName.toLower();
    const QString current = fields.currentPassword.toLower();
    const QString fresh = fields.newPassword.toLower();
    const QString repeated = fields.repeatedNewPassword.toLower();
    const auto say = [&](const char* message) {
        ShowAlert(prompter, QString::fromUtf8(message), AlertKind::Error);
    };
    if (fresh != repeated) {
        say("The new passwords you have entered do not match.");
        return false;
    }
    if (fresh.size() < 8) {
        say("Your password must be at least 8 characters long.");
        return false;
    }
    // No request has been made in this function yet, so the connection uses the record the service
    // already holds. If that names no host, this branch is taken.
    if (!service.ConnectAccountFTPHost()) {
        say("Unable to connect to the sharing site server.  Try again later.");
        // A failed connection leaves its client object behind; this call releases it.
        service.DisconnectAccountFTPHost();
        return true;
    }
    const SharingAccountRecord& found = service.GetSharingAccountByNameAndPassword(user, current);
    // The name and password in the answer are compared too, so a readable answer about another
    // account does not pass as a match.
    if (!found.valid || found[SharingUserName] != user || found[SharingPassword] != current) {
        say("The current username or password does not match that in our database.  "
            "Correct and retry.");
    } else {
        // From here on "found" and "changed" refer to the same record, so the old account's values
        // can no longer be read through "found".
        const SharingAccountRecord& changed = service.UpdateSharingAccountPassword(user, fresh);
        // Success needs the new password to come back in the answer, as in the sign-up's check of
        // the stored record.
        if (!changed.valid || changed[SharingUserName] != user ||
            changed[SharingPassword] != fresh)
            say("Password change unsuccessful.  Please retry.");
        else
            say("The your password has been successfully changed.");
    }
    service.DisconnectAccountFTPHost();
    return true;
}

void SignUpForSharingSite(Prompter& prompter, SharingService& service,
                          const SharingSignUpFields& fields)
{
    if (fields.userName.size() < 8) {
        ShowAlert(prompter, QStringLiteral("Your user name must be at least 8 characters in length"),
                  AlertKind::Error);
        return;
    }
    // Compares the passwords as typed, so letter case counts here, whereas SignUpForSharing lowers
    // both before comparing.
    if (fields.password != fields.repeatedPassword) {
        ShowAlert(prompter, QStringLiteral("The two passwords you have entered do no match"),
                  AlertKind::Error);
        return;
    }
    service.GetSharingAccountByName(fields.userName);
}

}  // namespace kv::publish
