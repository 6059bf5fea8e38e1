#pragma once

#include "base/AppContext.h"
#include "page/CanvasEditing.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "support/TestApp.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"

#include <QDir>
#include <QRectF>

#include <gtest/gtest.h>

// A page of 800 x 600 pixels shown at that size, with the compositor counted instead of
// run, and objects placed by their rectangle on the page image.
class EditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page().pageWidth = 800;
        page().pageHeight = 600;
        view().viewImageSize = QSizeF(800, 600);
        view().viewVisibleSize = QSizeF(800, 600);
        replaceComposer(app(), [this](kv::base::AppContext&) { ++composed; });
        QDir().mkpath(app().paths.tempFilesDir);
    }

    kv::base::AppContext& app() { return t.app(); }
    kv::page::Page& page() { return t.app().page; }
    kv::page::PageCommandState& command() { return t.app().command; }
    kv::page::PageLifecycle& lifecycle() { return t.app().lifecycle; }
    kv::page::PageView& view() { return t.app().view; }
    kv::page::CanvasState& canvas() { return t.app().view.canvas; }
    kv::page::LiveControls& live() { return t.app().view.canvas.live; }
    QString work(const QString& name) { return app().paths.tempFilesDir + name; }

    // A picture object of one colour with its files, standing on `rect`.
    int addPicture(const QRectF& rect, QRgb colour = 0xFF3366CC)
    {
        const int i = kv::page::LoadSubImage(app().doc, app().prompter, kv::pixels::Bitmap(40, 30, colour));
        EXPECT_GT(i, 0);
        if (i > 0)
            kv::page::SetObjectCorners(view(), page(), i, rect);
        return i;
    }
    // A bare object of a kind (no files), standing on `rect`.
    int addObject(const QRectF& rect, kv::page::ObjectKind typeID = kv::page::ObjectKind::Picture)
    {
        kv::page::PageObject o;
        o.graphic.typeID = typeID;
        o.graphic.pictureSlot = page().lowestFreePictureSlot();
        o.graphic.savedImageID = page().lowestFreeRenderSlot();
        o.graphic.visible = 1;
        o.picture = kv::pixels::Bitmap(40, 30, 0xFF808080);
        const int i = page().appendObject(std::move(o));
        EXPECT_GT(i, 0);
        if (i > 0)
            kv::page::SetObjectCorners(view(), page(), i, rect);
        return i;
    }
    QRectF recordRect(int i) { return kv::page::ObjectImageRect(view(), page(), i); }

    void press(QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        kv::page::PressOnPage(app(), Qt::LeftButton, mods, at);
    }
    void release(QPointF at) { kv::page::ReleaseOnPage(app(), at); }
    // A drag inside the selection frame (or on one of its grips) from `from` by `by`.
    void dragFrame(QPointF from, QPointF by, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        kv::page::PressSelectionFrame(app(), Qt::LeftButton, mods, from);
        kv::page::DragSelectionFrame(app().doc, app().operations, mods, from + by / 2);
        kv::page::DragSelectionFrame(app().doc, app().operations, mods, from + by);
        kv::page::ReleaseSelectionFrame(app().doc);
    }

    TestApp t;
    int composed = 0;
};

// Rectangles compared to a hundredth of a pixel.
inline ::testing::AssertionResult SameRect(const QRectF& got, const QRectF& want)
{
    auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
    if (near(got.x(), want.x()) && near(got.y(), want.y()) && near(got.width(), want.width()) &&
        near(got.height(), want.height()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x() << ", " << got.y() << ", " << got.width() << " x "
           << got.height() << "), want (" << want.x() << ", " << want.y() << ", "
           << want.width() << " x " << want.height() << ")";
}
