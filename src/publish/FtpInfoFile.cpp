#include "publish/FtpInfoFile.h"

#include "platform/CredentialStore.h"
#include "publish/PublishSettings.h"
#include "publish/ServerNames.h"
#include "base/PrefValues.h"
#include "base/TextFiles.h"
#include "platform/ProductPaths.h"

#include <QFileInfo>

using namespace kv::platform;
using namespace kv::base;

namespace kv::publish {

namespace {

// Line positions (0-based) of the two password lines.
constexpr int kFtpPasswordLine = 2;
constexpr int kProgramUserPasswordLine = 10;

QString ftpInfoPath(const ProductPaths& paths)
{
    return paths.programDataDir + QStringLiteral("ftpinfo.txt");
}

// Moves a password found in the file into the store. True when the store keeps it beyond
// this run, so that the file no longer needs it.
bool moveIntoStore(CredentialStore& store, const char* key, const QString& password)
{
    return store.write(QLatin1String(key), password) && store.persistent();
}

}  // namespace

void ReadFTPInfo(PublishSettings& s, CredentialStore& store, const ProductPaths& paths)
{
    QString* const fields[10] = {&s.ftpHost,       &s.ftpUser,       &s.ftpPassword,
                                 &s.siteDomain,    &s.siteSubdomain, &s.userFolder,
                                 &s.audioFolder,   &s.projectFolder, &s.defaultFolder,
                                 &s.programUserName};
    for (QString* field : fields)
        field->clear();
    s.programUserPassword.clear();
    s.programUserPasswordSaved = false;

    const QString path = ftpInfoPath(paths);
    if (!QFileInfo::exists(path))
        return;
    bool readable = false;
    QStringList lines = ReadTextLines(path, &readable);
    if (!readable)
        return;

    // The keys before the "=" are not looked at: old files may spell them differently.
    for (int i = 0; i < 10; ++i)
        *fields[i] = i < lines.size() ? PrefValueOf(lines[i]) : QString();
    // These become server paths: an edited file must not point outside the user's folders.
    auto keepSegment = [](QString& v) {
        if (!v.isEmpty() && !IsServerPathSegment(v))
            v.clear();
    };
    auto keepPrefixed = [](QString& v, const char* prefix) {
        if (!v.isEmpty() && !IsPrefixedServerFolder(v, QLatin1String(prefix)))
            v.clear();
    };
    keepSegment(s.userFolder);
    keepSegment(s.defaultFolder);
    keepSegment(s.programUserName);
    keepPrefixed(s.siteSubdomain, kSitesFolder);
    keepPrefixed(s.audioFolder, kAudioFolder);
    keepPrefixed(s.projectFolder, kProjectFolder);

    bool scrub = false;
    if (!s.ftpPassword.isEmpty()) {
        if (moveIntoStore(store, kFtpPasswordKey, s.ftpPassword)) {
            lines[kFtpPasswordLine] = QStringLiteral("PW=");
            scrub = true;
        }
    } else if (!s.ftpUser.isEmpty()) {
        s.ftpPassword = store.read(QLatin1String(kFtpPasswordKey));
    }

    // A missing line 11 (a file of ten lines or fewer) reads as an empty one.
    const bool hasLine11 = lines.size() > kProgramUserPasswordLine;
    const QString line11 = hasLine11 ? PrefValueOf(lines[kProgramUserPasswordLine]) : QString();
    if (line11 == QLatin1String(kPasswordNotSaved)) {
        // The user chose not to keep the password: there is none, whatever the store holds.
    } else if (!line11.isEmpty()) {
        s.programUserPassword = line11;
        if (moveIntoStore(store, kProgramUserPasswordKey, line11)) {
            lines[kProgramUserPasswordLine] = QStringLiteral("KVPASSWORD=");
            scrub = true;
        }
    } else if (!s.programUserName.isEmpty()) {
        s.programUserPassword = store.read(QLatin1String(kProgramUserPasswordKey));
    }
    s.programUserPasswordSaved = !s.programUserPassword.isEmpty();

    // The other lines stay exactly as they were; only the moved passwords leave the file.
    if (scrub)
        WriteTextLines(path, lines);
}

LoginInfoKept WriteFTPLoginInfo(PublishSettings& s, CredentialStore& store, const ProductPaths& paths,
                                bool savePassword)
{
    s.programUserPasswordSaved = savePassword && !s.programUserPassword.isEmpty();

    // The store first: the file never points to a password the store does not hold.
    bool kept = true;
    if (s.ftpPassword.isEmpty())
        store.remove(QLatin1String(kFtpPasswordKey));
    else
        kept = store.write(QLatin1String(kFtpPasswordKey), s.ftpPassword);
    bool programKept = true;
    if (s.programUserPasswordSaved) {
        programKept = store.write(QLatin1String(kProgramUserPasswordKey), s.programUserPassword);
        kept = programKept && kept;
    } else {
        store.remove(QLatin1String(kProgramUserPasswordKey));
    }
    // A password kept only for this run is not there at the next start: the file says so.
    savePassword = savePassword && programKept;

    const bool written = WriteTextLines(
        ftpInfoPath(paths),
        {"HOST=" + s.ftpHost, "USER=" + s.ftpUser, QStringLiteral("PW="),
         "DOMAIN=" + s.siteDomain, "SUBDOMAIN=" + s.siteSubdomain,
         "USERFOLDER=" + s.userFolder, "AUDIOFOLDER=" + s.audioFolder,
         "PROJECTFOLDER=" + s.projectFolder, "DEFAULTFOLDER=" + s.defaultFolder,
         "KVUSERNAME=" + s.programUserName,
         savePassword ? QStringLiteral("KVPASSWORD=")
                      : QStringLiteral("KVPASSWORD=") + QLatin1String(kPasswordNotSaved)});
    if (!written)
        return LoginInfoKept::No;
    if (kept)
        return LoginInfoKept::Everything;
    return store.persistent() ? LoginInfoKept::No : LoginInfoKept::ForThisSession;
}

}  // namespace kv::publish
