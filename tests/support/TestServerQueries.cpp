#include "support/TestServerQueries.h"

#include "base/AppContext.h"

using namespace kv::base;
using namespace kv::web;

std::optional<QStringList> TestServerQueries::pageFolders(AppContext& app)
{
    return onPageFolders ? onPageFolders(app) : PublishedServerQueries::pageFolders(app);
}

std::optional<QStringList> TestServerQueries::audioFiles(AppContext& app)
{
    return onAudioFiles ? onAudioFiles(app) : PublishedServerQueries::audioFiles(app);
}

QString TestServerQueries::audioFileAddress(AppContext& app, const QString& name)
{
    return onAudioFileAddress ? onAudioFileAddress(app, name) : PublishedServerQueries::audioFileAddress(app, name);
}

std::optional<QStringList> TestServerQueries::folderEntries(AppContext& app, const QString& folder, QString* why)
{
    return onFolderEntries ? onFolderEntries(app, folder, why) : PublishedServerQueries::folderEntries(app, folder, why);
}

ServerSite TestServerQueries::site(AppContext& app)
{
    return onSite ? onSite(app) : PublishedServerQueries::site(app);
}

void TestServerQueries::setCurrentFolder(AppContext& app, const QString& folder)
{
    if (onSetCurrentFolder)
        onSetCurrentFolder(app, folder);
    else
        PublishedServerQueries::setCurrentFolder(app, folder);
}

bool TestServerQueries::downloadPage(AppContext& app, const QString& folder, const QString& page,
                                     const QString& localFile)
{
    return onDownloadPage ? onDownloadPage(app, folder, page, localFile)
                          : PublishedServerQueries::downloadPage(app, folder, page, localFile);
}

bool TestServerQueries::storePage(AppContext& app, const QString& folder, const QString& localFile)
{
    return onStorePage ? onStorePage(app, folder, localFile) : PublishedServerQueries::storePage(app, folder, localFile);
}

TestServerQueries& testServer(AppContext& app)
{
    return dynamic_cast<TestServerQueries&>(app.server);
}
