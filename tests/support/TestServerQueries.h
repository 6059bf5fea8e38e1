#pragma once

#include "shell/AppInstance.h"

#include <functional>

// The real server queries over the context the test app made (`app`), each of which a test
// may replace to fake the server by setting its `on...` entry.
class TestServerQueries : public kv::web::ServerQueries
{
public:
    std::optional<QStringList> pageFolders() override;
    std::optional<QStringList> audioFiles() override;
    QString audioFileAddress(const QString& name) override;
    std::optional<QStringList> folderEntries(const QString& folder, QString* why = nullptr) override;
    kv::web::ServerSite site() override;
    void setCurrentFolder(const QString& folder) override;
    bool downloadPage(const QString& folder, const QString& page, const QString& localFile) override;
    bool storePage(const QString& folder, const QString& localFile) override;

    std::function<std::optional<QStringList>()> onPageFolders;
    std::function<std::optional<QStringList>()> onAudioFiles;
    std::function<QString(const QString&)> onAudioFileAddress;
    std::function<std::optional<QStringList>(const QString&, QString*)> onFolderEntries;
    std::function<kv::web::ServerSite()> onSite;
    std::function<void(const QString&)> onSetCurrentFolder;
    std::function<bool(const QString&, const QString&, const QString&)> onDownloadPage;
    std::function<bool(const QString&, const QString&)> onStorePage;

    // The context whose settings, prompter and folders the real queries use, as they are
    // at each query (a test may point the folders elsewhere after start-up).
    kv::base::AppContext* app = nullptr;

private:
    kv::shell::PublishedServerQueries published() const;
};

// The test server queries of a context made by TestApp.
TestServerQueries& testServer(kv::base::AppContext& app);
