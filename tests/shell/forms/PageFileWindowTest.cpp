#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "commands/CommandTable.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/PictureExport.h"
#include "pixels/JpegFiles.h"
#include "render/Compositor.h"
#include "render/RenderState.h"
#include "shell/forms/TForm1.h"
#include "support/TestApp.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::pagefile;
using namespace kv::commands;

namespace {

// A page file of 1200 x 900 with a framed, shadowed picture: frames and shadows scale with
// the page view, so the view the window gives the page shows in the pixels.
QString writePageFile(TestApp& t)
{
    AppContext& app = t.app();
    QDir().mkpath(app.paths.programDataDir);
    const WorkingFolder folder = app.doc.folder;
    folder.ensureExists();
    app.page.pageWidth = 1200;
    app.page.pageHeight = 900;
    app.view.viewImageSize = QSizeF(600, 450);
    app.lifecycle.projectOpened = true;
    kv::pixels::SaveBitmapFile(Bitmap(1200, 900, 0xFFFFFFF0), folder.path() + "_img_00.png");
    kv::pixels::SaveBitmapFile(Bitmap(600, 450, 0xFFFFFFF0), folder.path() + "refBMP.jpg");
    QImage photo(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            photo.setPixel(x, y, qRgb(x, y, 128));
    const int i = LoadSubImage(app.doc, app.prompter, Bitmap(photo));
    app.doc.commitSelection();
    TCollageGraphic& g = app.page.graphic(i);
    g.frame.width = 5;
    g.dropShadow.width = 6;
    g.dropShadow.opacity = 120;
    g.geometry.rotation = 8;
    g.geometry.corners = {0.2, 0.2, 0.6, 0.7};
    const QString file = t.root() + "/framed.kvp";
    EXPECT_TRUE(SavePageFile(app.doc, app.paths, app.prompter, file));
    return file;
}

// kvprobe opens a page file as the program does and composes, at full resolution, the
// pixels the window's "Save Layout As a JPEG" > "Full Size" encodes.
TEST(PageFileWindow, ProbeComposesThePageAsTheWindowExportsIt)
{
    TestApp maker;
    const QString file = writePageFile(maker);

    TestApp t;
    QDir().mkpath(t.app().paths.programDataDir);
    TForm1 form(t.app(), nullptr);
    form.show();
    QTest::qWait(20);
    t.prompter.expectOpenFile(file);
    RunMenuCommand(t.app(), form, CommandId::NewOpenPage);
    form.RefreshPageView();
    ASSERT_TRUE(t.app().lifecycle.pageFileLoaded);
    const QString exported = t.root() + "/window.jpg";
    t.prompter.expectSaveFile(exported);
    RunMenuCommand(t.app(), form, CommandId::SaveAsJPEGFullSize);
    ASSERT_TRUE(t.prompter.allShown());
    const QImage window = t.app().render.pageComposite.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(window.size(), QSize(1200, 900));
    ASSERT_EQ(QImage(exported).size(), window.size());

    const QString probed = t.root() + "/probe.png";
    QProcess probe;
    probe.start(QStringLiteral(KVPROBE_EXE), {"compose", file, probed, "--full"});
    ASSERT_TRUE(probe.waitForFinished(120000));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardOutput().toStdString();
    EXPECT_TRUE(QImage(probed).convertToFormat(QImage::Format_ARGB32) == window);
}

// Frames and shadows are drawn to the view's scale. A page opened in a new window is
// composed before the window fits its view to the page; the view it then shows is that of
// the fitted size, drawn anew, not the first composition stretched or its renderings kept.
TEST(PageFileWindow, AnOpenedPageIsComposedForTheViewItIsShownIn)
{
    TestApp maker;
    const QString file = writePageFile(maker);

    TestApp t;
    AppContext& app = t.app();
    QDir().mkpath(app.paths.programDataDir);
    TForm1 form(app, nullptr);
    form.show();
    QTest::qWait(20);
    t.prompter.expectOpenFile(file);
    RunMenuCommand(app, form, CommandId::NewOpenPage);
    form.RefreshPageView();
    ASSERT_TRUE(app.lifecycle.pageFileLoaded);
    const Bitmap shown = app.doc.pageImage;
    const QSize view = app.view.viewImageSize.toSize();
    ASSERT_NE(view, QSize(1200, 900));

    for (int i = 1; i <= app.page.graphicCount; ++i)
        app.page.object(i).graphicChanged = true;
    ApplyGraphics(app);
    ASSERT_EQ(app.doc.pageImage.size(), view);
    EXPECT_EQ(shown.size(), view);
    EXPECT_TRUE(shown == app.doc.pageImage);
}

}  // namespace
