/*
 * Answers each server query from the test's entry if it is set, and otherwise from a
 * PublishedServerQueries made for that one call. No such object is kept between calls.
 */
#include "support/TestServerQueries.h"

#include "base/AppContext.h"

using namespace kv::base;
using namespace kv::web;

kv::shell::PublishedServerQueries TestServerQueries::published() const
{
    // app must be set before a query without an entry is made, since it is dereferenced here.
    return kv::shell::PublishedServerQueries(app->publish, app->prompter, app->paths);
}

std::optional<QStringList> TestServerQueries::pageFolders()
{
    return onPageFolders ? onPageFolders() : published().pageFolders();
}

std::optional<QStringList> TestServerQueries::audioFiles()
{
    return onAudioFiles ? onAudioFiles() : published().audioFiles();
}

QString TestServerQueries::audioFileAddress(const QString& name)
{
    return onAudioFileAddress ? onAudioFileAddress(name) : published().audioFileAddress(name);
}

std::optional<QStringList> TestServerQueries::folderEntries(const QString& folder, QString* why)
{
    // why is handed on as given and defaults to null, so an entry has to check it before writing a
    // reason.
    return onFolderEntries ? onFolderEntries(folder, why) : published().folderEntries(folder, why);
}

ServerSite TestServerQueries::site()
{
    return onSite ? onSite() : published().site();
}

void TestServerQueries::setCurrentFolder(const QString& folder)
{
    if (onSetCurrentFolder)
        onSetCurrentFolder(folder);
    else
        published().setCurrentFolder(folder);
}

bool TestServerQueries::downloadPage(const QString& folder, const QString& page, const QString& localFile)
{
    return onDownloadPage ? onDownloadPage(folder, page, localFile)
                          : published().downloadPage(folder, page, localFile);
}

bool TestServerQueries::storePage(const QString& folder, const QString& localFile)
{
    return onStorePage ? onStorePage(folder, localFile) : published().storePage(folder, localFile);
}

TestServerQueries& testServer(AppContext& app)
{
    // The cast to a reference throws std::bad_cast when the context's server is of another type,
    // so a wrong set-up ends the test here.
    return dynamic_cast<TestServerQueries&>(app.server);
}
