// kvprobe prefs <folder>: reads the preference and state files of a ProgramData folder with
// the program's own readers and prints the settings they give. The files are read from a
// copy, so the folder is never changed (readers create missing files and move passwords
// out of old settings files). Passwords are shown only as "(kept)" or "(none)".
#include "Probe.h"
#include "publish/FtpInfoFile.h"
#include "web/MediaLinksFile.h"

#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "ProbePrompter.h"
#include "shell/AppInstance.h"
#include "base/Preferences.h"
#include "publish/PublishSettings.h"
#include "web/WebSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::web;
using namespace kv::publish;
using namespace kv::shell;

namespace {

// Only files named here reach the scratch copy, so a reader whose file is not in this list runs as
// if the folder lacked it. A reader added to the command needs its file name here too.
const char* const kPrefFiles[] = {
    "PreferredFonts.txt", "PreferredFolders.txt", "SavedColors.txt", "FrameStyles.txt",
    "RecentPages.txt",    "FavoriteFolders.txt",  "MediaLinks.txt",  "ftpinfo.txt",
    "BkRatio.txt",        "SSRatio.txt",          "PhotoRatio.txt",  "GraphicMessageRatio.txt",
    "ObjRatio.txt"};

// Reduces a password to whether it is empty, so that neither its text nor its length gets into the
// output.
QString secret(const QString& password)
{
    return password.isEmpty() ? QStringLiteral("(none)") : QStringLiteral("(kept)");
}

// Gives the colour as eight upper-case hex digits, alpha first. QString::number drops leading
// zeros, so 0x00FF8000 comes out as "FF8000" and the padding restores "00FF8000".
QString hex(QRgb c)
{
    return QString::number(c, 16).toUpper().rightJustified(8, '0');
}

}  // namespace

// Returns 2 for a wrong call, 1 when the source or the scratch folder cannot be used and 0 once
// the settings are printed. A missing preference file is only noted in the list and does not
// change the result.
static ProbeCommand reg(
    "prefs", "<folder>: read the preference files of a ProgramData folder and print the settings",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() != 1) {
            out << "usage: kvprobe prefs <folder>\n";
            return 2;
        }
        const QDir source(args.first());
        if (!source.exists()) {
            out << "kvprobe prefs: no folder " << args.first() << "\n";
            return 1;
        }
        // The scratch folder is deleted with this object when the command returns. It is declared
        // before the program instance, and locals are destroyed in reverse order, so the folder
        // outlives everything that reads from it.
        QTemporaryDir work;
        if (!work.isValid()) {
            out << "kvprobe prefs: cannot make a temporary folder\n";
            return 1;
        }
        // The paths are computed inside the scratch folder, then the data folder is set outright.
        // Its trailing slash matters because file names are appended by plain concatenation, and
        // the folder is made at once because QFile::copy does not create folders.
        ProductPaths paths = ProductPaths::compute(work.path(), work.path());
        paths.programDataDir = work.path() + "/ProgramData/";
        QDir().mkpath(paths.programDataDir);
        out << "files:\n";
        for (const char* name : kPrefFiles) {
            const QString from = source.filePath(QLatin1String(name));
            // Presence is tested in the source folder, before the readers run, since they may
            // create missing files in the copy and so hide which ones were really there.
            const bool present = QFile::exists(from);
            if (present)
                QFile::copy(from, paths.programDataDir + QLatin1String(name));
            out << "  " << name << (present ? "" : " (missing: defaults)") << "\n";
        }

        // These objects are handed to the instance, so they come before it and are destroyed after
        // it. The paths must already point into the scratch folder by this time.
        ProbePrompter prompter;
        QtDesktop desktop;
        SessionCredentialStore credentials;  // empty: only passwords in the files show
        HeadlessWindows windows;
        AppInstance instance(prompter, desktop, credentials, paths, windows);
        AppContext& app = instance.context();
        // The loaders fill the context in place, and each finds its file through app.paths.
        // ReadFTPInfo also gets the session's credential store, which starts empty here.
        ReadFTPInfo(app.publish, app.credentials, app.paths);
        LoadPreferredFonts(app.paths, app.settings.preferredFonts);
        LoadSavedColors(app.paths, app.settings.savedColors);
        LoadFrameStyles(app.paths, app.settings.frameStyle);
        LoadMediaLinks(app.web, app.paths);
        LoadPreferredFolders(app.paths, app.settings);
        GetRecentPages(app.paths, app.settings.recentPages);
        GetFavoriteFolders(app.paths, app.settings.favoriteFolders);

        // Both names refer to the same settings object, so it makes no difference which one a line
        // below prints from.
        const KVGlobals& s = app.settings;
        const KVGlobals& sh = app.settings;
        out << "preferredFonts: " << sh.preferredFonts.join(" | ") << "\n";
        out << "folders:\n"
            << "  preferredProjectDir=" << s.preferredProjectDir << "\n"
            << "  preferredJPGDir=" << s.preferredJPGDir << "\n"
            << "  preferredPNGDir=" << s.preferredPNGDir << "\n"
            << "  lastProjectDir=" << s.lastProjectDir << "\n"
            << "  lastOpenedImageDir=" << s.lastOpenedImageDir << "\n"
            << "  lastSavedImageDir=" << s.lastSavedImageDir << "\n"
            << "  lastSavedHTMLDir=" << s.lastSavedHTMLDir << "\n";
        out << "savedColors:";
        for (QRgb c : sh.savedColors)
            out << " " << hex(c);
        out << "\n";
        out << "frameStyle: shadowWidth=" << sh.frameStyle.shadowWidth
            << " shadowDensity=" << sh.frameStyle.shadowDensity
            << " shadowAngle=" << sh.frameStyle.shadowAngle << " frameWidth=" << sh.frameStyle.frameWidth
            << " frameColor=" << hex(sh.frameStyle.frameColor)
            << " isFrameTextured=" << sh.frameStyle.isFrameTextured << " frameTexture="
            << sh.frameStyle.frameTexture << "\n";
        out << "recentPages (" << sh.recentPages.size() << "):\n";
        for (const QString& p : sh.recentPages)
            out << "  " << p << "\n";
        out << "favoriteFolders (" << sh.favoriteFolders.size() << "):\n";
        for (const QString& f : sh.favoriteFolders)
            out << "  " << f << "\n";
        out << "mediaLinks:\n";
        // Keys and values are paired by index alone, so both tables need MediaLinkCount entries in
        // the same order.
        for (int i = 0; i < MediaLinkCount; ++i)
            out << "  " << kMediaLinkKeys[i] << "=" << app.web.mediaLinkDefaults[i] << "\n";
        // The two passwords go through secret(); a password field added here has to do the same,
        // because the other values are printed as they are.
        out << "ftp:\n"
            << "  ftpHost=" << app.publish.ftpHost << "\n"
            << "  ftpUser=" << app.publish.ftpUser << "\n"
            << "  ftpPassword=" << secret(app.publish.ftpPassword) << "\n"
            << "  siteDomain=" << app.publish.siteDomain << "\n"
            << "  siteSubdomain=" << app.publish.siteSubdomain << "\n"
            << "  userFolder=" << app.publish.userFolder << "\n"
            << "  audioFolder=" << app.publish.audioFolder << "\n"
            << "  projectFolder=" << app.publish.projectFolder << "\n"
            << "  defaultFolder=" << app.publish.defaultFolder << "\n"
            << "  programUserName=" << app.publish.programUserName << "\n"
            << "  programUserPassword=" << secret(app.publish.programUserPassword) << "\n";
        // Unlike the loaders above, these functions return their value instead of storing it in
        // the context, and they are called only now, while printing. The scratch copy therefore
        // has to last until this statement is done.
        out << "ratios: book=" << GetBookHolderRatio(app.paths) << " slideshow=" << GetSSHolderRatio(app.paths)
            << " photo=" << GetPhotoHolderRatio(app.paths)
            << " graphicMessage=" << GetGraphicMessageHolderRatio(app.paths)
            << " object=" << GetObjectRatio(app.paths) << "\n";
        return 0;
    });
