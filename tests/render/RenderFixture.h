#pragma once

#include "page/PageDocument.h"
#include "support/TestApp.h"

#include "page/Page.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "render/RenderState.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"

#include <QColor>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

// The bounds of the pixels of `b` that `pick` accepts (empty when none is).
inline QRect boundsOf(const kv::pixels::Bitmap& b, const std::function<bool(QRgb)>& pick)
{
    QRect r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (pick(b.pixel(x, y)))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// A page of 400 x 300 pixels shown at its own size over a white background file, with
// helpers that add objects as the page commands leave them: visible, changed, with a
// working picture of one colour.
class RenderTest : public ::testing::Test
{
protected:
    RenderTest()
    {
        app().page.pageWidth = 400;
        app().page.pageHeight = 300;
        app().view.viewImageSize = QSizeF(400, 300);
        app().doc.folder.ensureExists();
        kv::pixels::SaveBitmapFile(kv::pixels::Bitmap(400, 300, 0xFFFFFFFF), workingFile("_img_00.png"));
    }

    kv::base::AppContext& app() { return t.app(); }
    kv::page::Page& page() { return t.app().page; }
    kv::page::PageView& view() { return t.app().view; }
    kv::page::PageCommandState& command() { return t.app().command; }
    kv::page::PageLifecycle& lifecycle() { return t.app().lifecycle; }
    kv::render::RenderState& render() { return t.app().render; }
    QString workingFile(const QString& name) { return *app().doc.folder.filePath(name); }

    // Adds an object of `typeID` covering the corner fractions; returns its index.
    int add(kv::page::ObjectKind typeID, double x1, double y1, double x2, double y2, QRgb colour = 0xFFFF0000,
            const std::function<void(kv::page::TCollageGraphic&)>& tweak = {})
    {
        kv::page::PageObject object;
        kv::page::TCollageGraphic& g = object.graphic;
        g.typeID = typeID;
        g.visible = 1;
        g.pictureSlot = page().lowestFreePictureSlot();
        g.savedImageID = page().lowestFreeRenderSlot();
        g.geometry.corners.x1 = x1;
        g.geometry.corners.y1 = y1;
        g.geometry.corners.x2 = x2;
        g.geometry.corners.y2 = y2;
        g.frame.color = 0xFF0000FF;
        if (tweak)
            tweak(g);
        object.picture = kv::pixels::Bitmap(40, 30, colour);
        object.graphicChanged = true;
        return page().appendObject(object);
    }
    int addPicture(double x1, double y1, double x2, double y2, QRgb colour = 0xFFFF0000,
                   const std::function<void(kv::page::TCollageGraphic&)>& tweak = {})
    {
        return add(kv::page::ObjectKind::Picture, x1, y1, x2, y2, colour, tweak);
    }
    int addText(double x1, double y1, double x2, double y2, const QString& text,
                const std::function<void(kv::page::TCollageGraphic&)>& tweak = {})
    {
        return add(kv::page::ObjectKind::TextBox, x1, y1, x2, y2, 0, [&](kv::page::TCollageGraphic& g) {
            g.text = text;
            g.textStyle.fontSize = 40;
            g.geometry.initialScreenW = 400;
            g.geometry.initialScreenH = 300;
            if (tweak)
                tweak(g);
        });
    }

    TestApp t;
};

// Colour checks on stored (premultiplied) words of opaque pixels.
inline bool isRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
inline bool isWhite(QRgb p) { return qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230; }
inline bool isBlue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; }
inline bool isGreen(QRgb p) { return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60; }
inline bool isClear(QRgb p) { return qAlpha(p) == 0; }
