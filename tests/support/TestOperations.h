/*
 * Pairs overrides of virtual page operations with public std::function members that start out
 * empty, so an object with no entry set behaves like its base class. Code that calls through a
 * base reference or pointer still reaches the entries, because the choice is made inside the
 * overrides.
 */
#pragma once

#include "shell/AppInstance.h"

#include <functional>

// The real operations, each of which a test may replace to watch or fake it by setting
// its `on...` entry; the entry is handed the context the operations are attached to.
class TestOperations : public kv::shell::StandardPageOperations
{
public:
    // With override, a signature that drifts from the base class fails to compile instead of
    // quietly no longer being called.
    kv::pixels::Bitmap renderTextBox(int i, QSize size) override;
    void drawMaskMarker(kv::pixels::Bitmap& picture) override;
    void addCaptionsToImage(kv::pixels::Bitmap& picture, const kv::page::TCollageGraphic& g) override;
    kv::pixels::Bitmap composeVisibleLayers() override;
    int mergeSelectedObjects(bool hideMerged) override;
    bool computePNG() override;
    bool flattenPage() override;
    void mergeSelectedIntoBackground() override;
    void resetPage() override;
    bool savePageFile(const QString& path) override;
    void setMediaButtonLink(int index, const QString& fileName) override;
    bool buildActionPage(kv::base::ActionPageTarget target) override;
    bool uploadActivePage(const kv::web::ActionPageUpload& upload) override;

    // An entry takes the context first, then its method's arguments in the same order, and returns
    // the method's type.
    std::function<kv::pixels::Bitmap(kv::base::AppContext&, int, QSize)> onRenderTextBox;
    // The picture comes by mutable reference, so a fake draws straight into the caller's bitmap.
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
