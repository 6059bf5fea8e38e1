#pragma once

#include "shell/AppInstance.h"

#include <functional>

// The real operations, each of which a test may replace to watch or fake it by setting
// its `on...` entry.
class TestOperations : public StandardPageOperations
{
public:
    Bitmap renderTextBox(AppContext& app, int i, QSize size) override;
    void drawMaskMarker(AppContext& app, Bitmap& picture) override;
    void addCaptionsToImage(AppContext& app, Bitmap& picture, const TCollageGraphic& g) override;
    Bitmap composeVisibleLayers(AppContext& app) override;
    int mergeSelectedObjects(AppContext& app, bool hideMerged) override;
    bool computePNG(AppContext& app) override;
    bool flattenPage(AppContext& app) override;
    void mergeSelectedIntoBackground(AppContext& app) override;
    void resetPage(AppContext& app) override;
    bool savePageFile(AppContext& app, const QString& path) override;
    void setMediaButtonLink(AppContext& app, int index, const QString& fileName) override;

    std::function<Bitmap(AppContext&, int, QSize)> onRenderTextBox;
    std::function<void(AppContext&, Bitmap&)> onDrawMaskMarker;
    std::function<void(AppContext&, Bitmap&, const TCollageGraphic&)> onAddCaptionsToImage;
    std::function<Bitmap(AppContext&)> onComposeVisibleLayers;
    std::function<int(AppContext&, bool)> onMergeSelectedObjects;
    std::function<bool(AppContext&)> onComputePNG;
    std::function<bool(AppContext&)> onFlattenPage;
    std::function<void(AppContext&)> onMergeSelectedIntoBackground;
    std::function<void(AppContext&)> onResetPage;
    std::function<bool(AppContext&, const QString&)> onSavePageFile;
    std::function<void(AppContext&, int, const QString&)> onSetMediaButtonLink;
};
