#include "support/TestOperations.h"

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::shell;

Bitmap TestOperations::renderTextBox(AppContext& app, int i, QSize size)
{
    return onRenderTextBox ? onRenderTextBox(app, i, size) : StandardPageOperations::renderTextBox(app, i, size);
}

void TestOperations::drawMaskMarker(AppContext& app, Bitmap& picture)
{
    return onDrawMaskMarker ? onDrawMaskMarker(app, picture) : StandardPageOperations::drawMaskMarker(app, picture);
}

void TestOperations::addCaptionsToImage(AppContext& app, Bitmap& picture, const TCollageGraphic& g)
{
    return onAddCaptionsToImage ? onAddCaptionsToImage(app, picture, g) : StandardPageOperations::addCaptionsToImage(app, picture, g);
}

Bitmap TestOperations::composeVisibleLayers(AppContext& app)
{
    return onComposeVisibleLayers ? onComposeVisibleLayers(app) : StandardPageOperations::composeVisibleLayers(app);
}

int TestOperations::mergeSelectedObjects(AppContext& app, bool hideMerged)
{
    return onMergeSelectedObjects ? onMergeSelectedObjects(app, hideMerged) : StandardPageOperations::mergeSelectedObjects(app, hideMerged);
}

bool TestOperations::computePNG(AppContext& app)
{
    return onComputePNG ? onComputePNG(app) : StandardPageOperations::computePNG(app);
}

bool TestOperations::flattenPage(AppContext& app)
{
    return onFlattenPage ? onFlattenPage(app) : StandardPageOperations::flattenPage(app);
}

void TestOperations::mergeSelectedIntoBackground(AppContext& app)
{
    return onMergeSelectedIntoBackground ? onMergeSelectedIntoBackground(app) : StandardPageOperations::mergeSelectedIntoBackground(app);
}

void TestOperations::resetPage(AppContext& app)
{
    return onResetPage ? onResetPage(app) : StandardPageOperations::resetPage(app);
}

bool TestOperations::savePageFile(AppContext& app, const QString& path)
{
    return onSavePageFile ? onSavePageFile(app, path) : StandardPageOperations::savePageFile(app, path);
}

void TestOperations::setMediaButtonLink(AppContext& app, int index, const QString& fileName)
{
    return onSetMediaButtonLink ? onSetMediaButtonLink(app, index, fileName) : StandardPageOperations::setMediaButtonLink(app, index, fileName);
}

bool TestOperations::buildActionPage(AppContext& app, ActionPageTarget target)
{
    return onBuildActionPage ? onBuildActionPage(app, target) : StandardPageOperations::buildActionPage(app, target);
}

bool TestOperations::uploadActivePage(AppContext& app, const kv::web::ActionPageUpload& upload)
{
    return onUploadActivePage ? onUploadActivePage(app, upload) : StandardPageOperations::uploadActivePage(app, upload);
}
