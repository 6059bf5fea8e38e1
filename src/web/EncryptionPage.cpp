/*
 * Finds the address of an outside web tool in a settings file and has the desktop open it. The
 * settings lines give a host and the host gives a checked address; an empty string at either step
 * means that there is nothing to open. EncryptPage removes an earlier result file first and then
 * takes the same path.
 */
#include "web/EncryptionPage.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/KVGlobals.h"
#include "base/TextFiles.h"
#include "platform/Prompter.h"
#include "web/Escape.h"
#include "web/WebSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace kv::web {

QString EncryptionToolHost(const QStringList& settingsLines)
{
    QString host;
    for (const QString& line : settingsLines) {
        const qsizetype eq = line.indexOf(u'=');
        // The loop goes on after a match, so the last line with the key wins, even when its value
        // is empty.
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String(kEncryptionToolKey))
            host = line.mid(eq + 1).trimmed();
    }
    return host;
}

QString EncryptionToolAddress(const QString& host)
{
    if (host.isEmpty())
        return QString();
    QString address = host;
    while (address.endsWith(u'/'))
        address.chop(1);
    if (!address.toUpper().contains(QLatin1String("HTTP")))
        address.prepend(QLatin1String("http://"));
    address += QStringLiteral("/staticrypt/");
    return isWebUrl(address) ? address : QString();
}

bool LinkToEncryptionPage(base::AppContext& app)
{
    const QString address = EncryptionToolAddress(
        EncryptionToolHost(base::ReadTextLines(app.paths.programDataDir + QLatin1String(kWebServicesFile))));
    if (address.isEmpty()) {
        app.prompter.message(QString::fromLatin1(kNoEncryptionToolMessage));
        return false;
    }
    base::OpenThroughDesktop(app, QUrl(address), QString::fromLatin1(kBrowserFailedMessage),
                             base::AlertKind::Error);
    return true;
}

bool EncryptPage(base::AppContext& app)
{
    const QFileInfo built(app.web.actionPage.url);
    const QString folder = built.isFile() ? built.absolutePath() : app.settings.lastSavedHTMLDir;
    if (!folder.isEmpty()) {
        const QString earlier = QDir(folder).filePath(QStringLiteral("encrypted.html"));
        // A folder of this name is left alone, and the tool opens whether or not the removal
        // succeeds.
        if (QFileInfo(earlier).isFile())
            QFile::remove(earlier);
    }
    return LinkToEncryptionPage(app);
}

}  // namespace kv::web
