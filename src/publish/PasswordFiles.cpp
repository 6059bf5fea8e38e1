#include "publish/PasswordFiles.h"

#include "platform/ProductPaths.h"
#include "platform/Prompter.h"
#include "publish/FtpClient.h"
#include "publish/PublishSettings.h"
#include "publish/ServerPages.h"
#include "publish/StagedUpload.h"
#include "web/PasswordPage.h"

#include <QTemporaryDir>

#include <algorithm>

using namespace kv::platform;

namespace kv::publish {

namespace {

const QString kPhp = QStringLiteral(".php");

// One log-in with the saved settings for a whole operation, ended when it goes.
class Session
{
public:
    Session(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths)
        : mClient(prompter, paths, AccountFromSettings(s))
    {
        mOpen = PrepareServer(mClient).ok;
    }
    ~Session() { mClient.disconnect(); }
    bool open() const { return mOpen; }
    FtpClient& client() { return mClient; }

private:
    FtpClient mClient;
    bool mOpen = false;
};

}  // namespace

bool IsPasswordLinkName(const QString& name)
{
    return web::IsPasswordLinkName(name);
}

QString PasswordLinkAddress(const PublishSettings& s, const QString& link)
{
    return s.siteDomain + u'/' + s.siteSubdomain + u'/' + QLatin1String(kSecureFolder) + u'/' + link + kPhp;
}

std::optional<QString> CreatePasswordAccessFile(const PublishSettings& s, Prompter& prompter,
                                                const ProductPaths& paths, const QString& password,
                                                const QString& pageAddress, const QString& linkName)
{
    if (password.isEmpty() || linkName.isEmpty()) {
        prompter.message(QString::fromLatin1(kPasswordFieldsMessage));
        return std::nullopt;
    }
    if (!IsPasswordLinkName(linkName)) {
        prompter.message(QString::fromLatin1(kPasswordLinkNameMessage));
        return std::nullopt;
    }
    const QString fileName = linkName + kPhp;
    Session session(s, prompter, paths);
    if (session.open() && SecureFileExists(session.client(), s, fileName) == Presence::Present &&
        !prompter.askWarningYesNo(QString::fromLatin1(kPasswordOverwriteQuestion)))
        return std::nullopt;
    // The script holds the password in the clear: it is written only where this user can
    // read it, and goes with that folder once it is sent.
    QTemporaryDir staging(paths.tempHTMLDir + QStringLiteral("password-XXXXXX"));
    // An existing file is replaced only once the new one is stored whole.
    bool stored = session.open() && staging.isValid() &&
                  web::WritePHPPasswordFile(staging.path() + u'/', password, pageAddress, linkName);
    if (stored) {
        StagedUpload staged(session.client());
        stored = staged.stage(staging.path() + u'/' + fileName, SecureFolderPath(session.client(), s),
                              fileName, false)
                     .ok &&
                 staged.commit().ok;
    }
    prompter.message(QString::fromLatin1(stored ? kPasswordStoredMessage : kPasswordFailedMessage));
    // The link field shows an address only for a file that is there.
    if (!stored)
        return std::nullopt;
    return PasswordLinkAddress(s, linkName);
}

std::optional<QStringList> ListPasswordFiles(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths)
{
    Session session(s, prompter, paths);
    if (!session.open())
        return std::nullopt;
    QStringList entries;
    if (!session.client().listNames(SecureFolderPath(session.client(), s), entries).ok) {
        prompter.message(QString::fromLatin1(kPasswordListFailedMessage));
        return QStringList();
    }
    QStringList names;
    for (const QString& entry : entries) {
        const QString name = entry.trimmed();
        const qsizetype at = name.indexOf(kPhp);
        if (at >= 0)
            names << name.left(at);
    }
    SortListingNames(names);
    return names;
}

std::optional<QString> ReadPasswordAccessFile(const PublishSettings& s, Prompter& prompter,
                                              const ProductPaths& paths, const QString& link)
{
    // Read into memory: no copy of the password is left on this computer.
    Session session(s, prompter, paths);
    QByteArray script;
    if (!IsPasswordLinkName(link) || !session.open() ||
        !session.client().getFile(SecureFolderPath(session.client(), s) + u'/' + link + kPhp, script).ok) {
        prompter.message(QString::fromLatin1(kPasswordInfoFailedMessage));
        return std::nullopt;
    }
    return web::PasswordFromPage(script);
}

}  // namespace kv::publish
