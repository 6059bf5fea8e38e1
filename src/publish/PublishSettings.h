#pragma once

#include <QString>

namespace kv::publish {

// The own-server FTP settings ("ftpinfo.txt") and the log-in state of the program user.
// The passwords live in the credential store; these fields hold them only for the
// running session.
struct PublishSettings
{
    QString ftpHost;
    QString ftpUser;
    QString ftpPassword;
    QString siteDomain;
    QString siteSubdomain;
    QString userFolder;
    QString audioFolder;
    QString projectFolder;
    QString defaultFolder;
    QString programUserName;
    QString programUserPassword;
    bool programUserPasswordSaved = false;
    bool serverUserFound = false;
    bool serverUserLoggedIn = false;
    QString currentServerFolder;
    // Certificate authorities for the FTP server instead of the system's (tests and
    // kvprobe; the window never sets it).
    QString ftpCaFile;
};

}  // namespace kv::publish
