#pragma once

#include "shell/AppInstance.h"

#include <functional>

// The real operations, each of which a test may replace to watch or fake it by setting
// its `on...` entry.
class TestOperations : public kv::shell::StandardPageOperations
{
public:
    kv::pixels::Bitmap renderTextBox(kv::base::AppContext& app, int i, QSize size) override;
    void drawMaskMarker(kv::base::AppContext& app, kv::pixels::Bitmap& picture) override;
    void addCaptionsToImage(kv::base::AppContext& app, kv::pixels::Bitmap& picture, const kv::page::TCollageGraphic& g) override;
    kv::pixels::Bitmap composeVisibleLayers(kv::base::AppContext& app) override;
    int mergeSelectedObjects(kv::base::AppContext& app, bool hideMerged) override;
    bool computePNG(kv::base::AppContext& app) override;
    bool flattenPage(kv::base::AppContext& app) override;
    void mergeSelectedIntoBackground(kv::base::AppContext& app) override;
    void resetPage(kv::base::AppContext& app) override;
    bool savePageFile(kv::base::AppContext& app, const QString& path) override;
    void setMediaButtonLink(kv::base::AppContext& app, int index, const QString& fileName) override;
    bool buildActionPage(kv::base::AppContext& app, kv::base::ActionPageTarget target) override;
    bool uploadActivePage(kv::base::AppContext& app, const kv::web::ActionPageUpload& upload) override;

    std::function<kv::pixels::Bitmap(kv::base::AppContext&, int, QSize)> onRenderTextBox;
    std::function<void(kv::base::AppContext&, kv::pixels::Bitmap&)> onDrawMaskMarker;
    std::function<void(kv::base::AppContext&, kv::pixels::Bitmap&, const kv::page::TCollageGraphic&)> onAddCaptionsToImage;
    std::function<kv::pixels::Bitmap(kv::base::AppContext&)> onComposeVisibleLayers;
    std::function<int(kv::base::AppContext&, bool)> onMergeSelectedObjects;
    std::function<bool(kv::base::AppContext&)> onComputePNG;
    std::function<bool(kv::base::AppContext&)> onFlattenPage;
    std::function<void(kv::base::AppContext&)> onMergeSelectedIntoBackground;
    std::function<void(kv::base::AppContext&)> onResetPage;
    std::function<bool(kv::base::AppContext&, const QString&)> onSavePageFile;
    std::function<void(kv::base::AppContext&, int, const QString&)> onSetMediaButtonLink;
    std::function<bool(kv::base::AppContext&, kv::base::ActionPageTarget)> onBuildActionPage;
    std::function<bool(kv::base::AppContext&, const kv::web::ActionPageUpload&)> onUploadActivePage;
};
