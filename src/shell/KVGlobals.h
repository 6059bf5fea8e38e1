#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The shared settings: page-wide settings that the page file stores, the remembered
// folders, the FTP settings and the log-in state. Plain data read and written by the
// subsystems through the application context; it has no behaviour of its own.
// Subsystems add the fields they own here.
struct KVGlobals
{
    // Remembered folders (read from and written to "PreferredFolders.txt"). The
    // preferred project, JPG and PNG folders are only carried from start to close.
    QString preferredProjectDir;
    QString preferredJPGDir;
    QString preferredPNGDir;
    QString lastProjectDir;
    QString lastOpenedImageDir;
    QString lastSavedImageDir;
    QString lastSavedHTMLDir;

    // Own-server FTP settings ("ftpinfo.txt"). The passwords live in the credential
    // store; these fields hold them only for the running session.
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

    // Media link defaults ("MediaLinks.txt"): Facebook, Youtube, LinkedIn, Pinterest,
    // Twitter, Instagram, Email, WWW, Other.
    std::array<QString, 9> mediaLinkDefaults;

    // Slideshow timing (seconds).
    float ssDuration = 2.5f;
    float ssTransition = 0.75f;
};
