// The first-level [Action] menu: page-wide actions.

#include "editing/ActionMenu.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/Windows.h"
#include "page/ObjectPictures.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "editing/PageCrop.h"
#include "render/RenderState.h"

#include <QImageReader>

#include <utility>
#include <vector>

namespace {

// What the resize dialog's OK changes before the page itself is resized.
struct ResizeDialogEdits
{
    // These fields are a snapshot taken before the resize dialog opens; of() fills them and
    // restore() writes them back.
    float inchesWidth = 0;
    float inchesHeight = 0;
    int textBaseWidth = 0;
    PageTreeTemplate tree;
    std::vector<std::pair<float, float>> textBoxes;  // initialScreenW, fontSize

    // Copies the values out of the page, so later changes to the page do not reach the snapshot.
    static ResizeDialogEdits of(const AppContext& app)
    {
        const PageDocument& page = app.page;
        ResizeDialogEdits e{page.pageInchesWidth, page.pageInchesHeight,
                            app.render.textBaseWidth, page.treeTemplate, {}};
        // Objects are numbered from 1 while the vector starts at 0, so object 3 is kept in
        // textBoxes[2]. Objects of every type are recorded, which spares restore() a type check.
        for (int i = 1; i <= page.graphicCount; ++i)
            e.textBoxes.emplace_back(page.graphic(i).initialScreenW, page.graphic(i).fontSize);
        return e;
    }
    // Puts back only the recorded fields; pageWidth, pageHeight and the pictures are not part of
    // the snapshot.
    void restore(AppContext& app) const
    {
        PageDocument& page = app.page;
        page.pageInchesWidth = inchesWidth;
        page.pageInchesHeight = inchesHeight;
        app.render.textBaseWidth = textBaseWidth;
        page.treeTemplate = tree;
        // The second condition keeps the index inside the vector should the page hold more objects
        // than when the snapshot was taken.
        for (int i = 1; i <= page.graphicCount && size_t(i) <= textBoxes.size(); ++i) {
            page.graphic(i).initialScreenW = textBoxes[size_t(i - 1)].first;
            page.graphic(i).fontSize = textBoxes[size_t(i - 1)].second;
        }
    }
};

// Both sides must be above zero; a page with either side at zero counts as no page.
bool hasPage(const AppContext& app)
{
    return app.page.pageWidth > 0 && app.page.pageHeight > 0;
}

// Object numbers start at 1, so a currentGraphic of 0 or less means there is no selection to
// register.
void commitSelection(AppContext& app)
{
    if (app.page.currentGraphic > 0)
        RegisterSelectedGraphic(app);
}

}  // namespace

// The rows are compared one after another, and a text that matches none of them changes nothing,
// not even the open panels.
void DoActionMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    PageDocument& page = app.page;
    if (row == QLatin1String("Hi Res Render")) {
        host.hideMenuPanels();
        if (!hasPage(app))
            return;
        commitSelection(app);
        // These requests travel in app.render, not as arguments, so they have to be set before
        // ApplyGraphics runs.
        app.render.doHiResRender = true;
        app.render.hiResRequired = true;
        app.render.hiResPreview = true;
        ApplyGraphics(app);
    } else if (row == QLatin1String("Make Pano Image")) {
        host.hideAllPanels();
        app.windows.showPanoImageMaker(app);
    } else if (row == QLatin1String("Font Manager")) {
        host.hideMenuPanels();
        app.windows.showFontManager(app);
    } else if (row == QLatin1String("Family Database")) {
        host.hideMenuPanels();
        app.windows.showFamilyDatabase(app);
    } else if (row == QLatin1String("Save Selected Image")) {
        host.hideMenuPanels();
        if (!hasPage(app)) {
            ShowAlert(app, QStringLiteral("No Active Page"), AlertKind::Error);
        } else if (!page.isObjectIndex(page.currentGraphic)) {
            // This test has to come before the type test below, which reads page.graphic() and
            // needs a valid object number.
            app.prompter.message(QStringLiteral("No Object has been selected for this operation."));
        } else if (page.graphic(page.currentGraphic).typeID != kPictureObject) {
            ShowAlert(app,
                      QStringLiteral("This operation only applies to image objects.  For others, "
                                     "first convert them to an image."),
                      AlertKind::Error);
        } else {
            // An empty optional leads to an invalid size below, so a missing path and an
            // unreadable picture end in the same alert, which then shows the bare file name.
            const std::optional<QString> file = WorkingFolder::of(app).filePath(
                ImgJpgFileName(page.graphic(page.currentGraphic).jpgID));
            const QSize size = file ? QImageReader(*file).size() : QSize();
            if (!size.isValid())
                ShowImageLoadFailed(app, file ? *file : ImgJpgFileName(page.graphic(page.currentGraphic).jpgID));
            else
                app.windows.showSaveImageSize(app, size);
        }
    } else if (row == QLatin1String("Crop Full Page")) {
        if (!hasPage(app)) {
            host.hideMenuPanels();
            ShowAlert(app, QStringLiteral("No active page"), AlertKind::Error);
            return;
        }
        commitSelection(app);
        // The menu panels are hidden only on the failing path above; here a second dropdown opens
        // from the menu.
        OpenSecondDropdown(app, host, QStringLiteral("Crop Full Page"), 142);
    } else if (row == QLatin1String("Resize Page")) {
        host.hideMenuPanels();
        if (!hasPage(app))
            return;
        // The question comes before the selection is committed, so answering no leaves the
        // selection as it is.
        if (!AskYesNo(app, QStringLiteral("This operation is Non-Reversable.  Proceed?")))
            return;
        commitSelection(app);
        // The dialog's OK already records the new print size and rescales the text boxes;
        // a resize that then fails puts those back, so the page stays as it was.
        const ResizeDialogEdits before = ResizeDialogEdits::of(app);
        // The crop is tried only when both sides are above zero, and restore() runs only after a
        // crop that returned false. A size with an empty side skips both.
        const QSize size = app.windows.askResizePageSize(app);
        if (size.width() > 0 && size.height() > 0
            && !CropPageToRect(app, size.width(), size.height(), 0, 0))
            before.restore(app);
    }
}
