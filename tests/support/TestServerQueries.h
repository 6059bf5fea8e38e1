#pragma once

#include "shell/AppInstance.h"

#include <functional>

// The real server queries, each of which a test may replace to fake the server by setting
// its `on...` entry.
class TestServerQueries : public kv::shell::PublishedServerQueries
{
public:
    std::optional<QStringList> pageFolders(kv::base::AppContext& app) override;
    std::optional<QStringList> audioFiles(kv::base::AppContext& app) override;
    QString audioFileAddress(kv::base::AppContext& app, const QString& name) override;
    std::optional<QStringList> folderEntries(kv::base::AppContext& app, const QString& folder,
                                             QString* why = nullptr) override;
    kv::web::ServerSite site(kv::base::AppContext& app) override;
    void setCurrentFolder(kv::base::AppContext& app, const QString& folder) override;
    bool downloadPage(kv::base::AppContext& app, const QString& folder, const QString& page,
                      const QString& localFile) override;
    bool storePage(kv::base::AppContext& app, const QString& folder, const QString& localFile) override;

    std::function<std::optional<QStringList>(kv::base::AppContext&)> onPageFolders;
    std::function<std::optional<QStringList>(kv::base::AppContext&)> onAudioFiles;
    std::function<QString(kv::base::AppContext&, const QString&)> onAudioFileAddress;
    std::function<std::optional<QStringList>(kv::base::AppContext&, const QString&, QString*)> onFolderEntries;
    std::function<kv::web::ServerSite(kv::base::AppContext&)> onSite;
    std::function<void(kv::base::AppContext&, const QString&)> onSetCurrentFolder;
    std::function<bool(kv::base::AppContext&, const QString&, const QString&, const QString&)> onDownloadPage;
    std::function<bool(kv::base::AppContext&, const QString&, const QString&)> onStorePage;
};

// The test server queries of a context made by TestApp.
TestServerQueries& testServer(kv::base::AppContext& app);
