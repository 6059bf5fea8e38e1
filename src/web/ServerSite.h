#pragma once

#include <QString>

namespace kv::web {

// The user's site as the web pages see it: the publishing settings that an Action Page
// build and its window need, handed in by the application (the web layer does not read
// the publishing settings itself).
struct ServerSite
{
    QString siteDomain;           // the public address of the site
    QString siteSubdomain;        // the user's area under it
    QString userFolder;
    QString defaultFolder;
    QString currentServerFolder;  // "root" or a sub-folder of the user's area
    bool serverUserFound = false;     // the program user is on the server's user list
    bool serverUserLoggedIn = false;  // and its password matched

    bool loggedIn() const { return serverUserFound && serverUserLoggedIn; }
};

// What a server build hands to the upload once the page is "Ready to Upload": the page
// and its files folder, laid out exactly as they go into the server folder.
struct ActionPageUpload
{
    QString pageName;      // without ".html"
    QString serverFolder;  // "root" or a sub-folder name
    QString builtFolder;   // holds "<pageName>.html" and "<pageName>Files/"; ends in "/"
    QString pageAddress;   // the page's public address
    ServerSite site;
};

}  // namespace kv::web
