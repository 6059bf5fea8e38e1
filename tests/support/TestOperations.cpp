/*
 * Sends each overridden page operation to the test's entry when one is set, and otherwise to
 * StandardPageOperations. The entry is looked at on every call, so a test can set or clear it
 * between two calls. An entry replaces the operation outright: a test that only wants to watch has
 * to call the standard version from its entry.
 */
#include "support/TestOperations.h"

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::shell;

Bitmap TestOperations::renderTextBox(int i, QSize size)
{
    // The base version is called by its qualified name; a plain virtual call would land in this
    // override again and, with no entry set, never end.
    return onRenderTextBox ? onRenderTextBox(context(), i, size) : StandardPageOperations::renderTextBox(i, size);
}

void TestOperations::drawMaskMarker(Bitmap& picture)
{
    // Both arms are void here, which the conditional operator and a return from a void function
    // allow.
    return onDrawMaskMarker ? onDrawMaskMarker(context(), picture) : StandardPageOperations::drawMaskMarker(picture);
}

void TestOperations::addCaptionsToImage(Bitmap& picture, const TCollageGraphic& g)
{
    return onAddCaptionsToImage ? onAddCaptionsToImage(context(), picture, g) : StandardPageOperations::addCaptionsToImage(picture, g);
}

Bitmap TestOperations::composeVisibleLayers()
{
    return onComposeVisibleLayers ? onComposeVisibleLayers(context()) : StandardPageOperations::composeVisibleLayers();
}

int TestOperations::mergeSelectedObjects(bool hideMerged)
{
    return onMergeSelectedObjects ? onMergeSelectedObjects(context(), hideMerged) : StandardPageOperations::mergeSelectedObjects(hideMerged);
}

bool TestOperations::computePNG()
{
    // The entry's result goes back unchanged, so a fake can play a failure by returning false.
    return onComputePNG ? onComputePNG(context()) : StandardPageOperations::computePNG();
}

bool TestOperations::flattenPage()
{
    return onFlattenPage ? onFlattenPage(context()) : StandardPageOperations::flattenPage();
}

void TestOperations::mergeSelectedIntoBackground()
{
    return onMergeSelectedIntoBackground ? onMergeSelectedIntoBackground(context()) : StandardPageOperations::mergeSelectedIntoBackground();
}

void TestOperations::resetPage()
{
    return onResetPage ? onResetPage(context()) : StandardPageOperations::resetPage();
}

bool TestOperations::savePageFile(const QString& path)
{
    return onSavePageFile ? onSavePageFile(context(), path) : StandardPageOperations::savePageFile(path);
}

void TestOperations::setMediaButtonLink(int index, const QString& fileName)
{
    return onSetMediaButtonLink ? onSetMediaButtonLink(context(), index, fileName) : StandardPageOperations::setMediaButtonLink(index, fileName);
}

bool TestOperations::buildActionPage(ActionPageTarget target)
{
    return onBuildActionPage ? onBuildActionPage(context(), target) : StandardPageOperations::buildActionPage(target);
}

bool TestOperations::uploadActivePage(const kv::web::ActionPageUpload& upload)
{
    return onUploadActivePage ? onUploadActivePage(context(), upload) : StandardPageOperations::uploadActivePage(upload);
}
