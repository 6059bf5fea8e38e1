#pragma once

// Pages for the Action Page build, made as the editors leave them: picture objects with
// their stored pictures, holders, links whose files lie in the working folder, slides and
// book pages under the editors' own names. The build tests, the browser tests' page files
// and the build benchmark share them. No test framework here.
#include "base/AppContext.h"
#include "page/Holders.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pixels/Bitmap.h"
#include "pixels/JpegFiles.h"

#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>

namespace kv_test {

// What the kitchen-sink page holds. The defaults make a small page for tests.
struct BuildPageShape
{
    QSize page{1200, 800};
    QSize picture{160, 120};  // every object's, slide's, photo's and book page's picture
    int pictures = 12;        // plain pictures, besides the holders and the link buttons
    int linkedPictures = 0;   // of the plain pictures, how many also carry a popup photo
    int slides = 3;
    int bookPages = 4;
    QString linkedPage;       // another Action Page shown in the embedded page holder
};

// A picture of `size` with a gradient and a band of `colour`, so that scaling shows.
inline kv::pixels::Bitmap fixturePicture(QSize size, QRgb colour)
{
    kv::pixels::Bitmap b(size.width(), size.height(), colour);
    for (int y = 0; y < size.height(); ++y) {
        uchar* p = b.scanLine(y);
        for (int x = 0; x < size.width(); ++x, p += 4) {
            p[0] = uchar(x * 255 / std::max(1, size.width()));
            p[1] = uchar(y * 255 / std::max(1, size.height()));
            if (y < size.height() / 4)
                p[2] = 255;
        }
    }
    return b;
}

// A mono 8-bit WAV of `seconds` of a quiet tone, long enough to still play when a test
// starts another sound.
inline QByteArray fixtureWav(int seconds)
{
    const int rate = 8000;
    const int samples = rate * seconds;
    QByteArray data(samples, char(128));
    for (int i = 0; i < samples; ++i)
        data[i] = char(128 + ((i / 20) % 2 ? 8 : -8));
    QByteArray out;
    const auto u32 = [&out](quint32 v) { for (int k = 0; k < 4; ++k) out += char((v >> (8 * k)) & 0xFF); };
    const auto u16 = [&out](quint16 v) { out += char(v & 0xFF); out += char(v >> 8); };
    out += "RIFF";
    u32(36 + samples);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out += "data";
    u32(samples);
    return out + data;
}

inline bool writeFixtureFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Starts an empty page of `size` on a light background, as a new page leaves it.
inline bool startFixturePage(kv::base::AppContext& app, QSize size)
{
    QDir().mkpath(app.paths.programDataDir);
    const kv::page::WorkingFolder folder = app.doc.folder;
    if (!folder.ensureExists())
        return false;
    app.page.pageWidth = size.width();
    app.page.pageHeight = size.height();
    const QSize view = size.scaled(QSize(1200, 800), Qt::KeepAspectRatio);
    app.view.viewImageSize = QSizeF(view);
    app.lifecycle.projectOpened = true;
    return kv::pixels::SaveBitmapFile(kv::pixels::Bitmap(size.width(), size.height(), 0xFFE8ECF0), folder.path() + "_img_00.png") &&
           kv::pixels::SaveBitmapFile(kv::pixels::Bitmap(view.width(), view.height(), 0xFFE8ECF0), folder.path() + "refBMP.jpg");
}

// One picture in the middle of an otherwise empty page.
inline bool makeMinimalPage(kv::base::AppContext& app, QSize size = {400, 300})
{
    if (!startFixturePage(app, size))
        return false;
    const int i = kv::page::LoadSubImage(app.doc, app.prompter, fixturePicture({120, 90}, 0xFF3366CC));
    if (i == 0)
        return false;
    app.page.graphic(i).geometry.corners = {0.3, 0.3, 0.7, 0.7};
    app.page.currentGraphic = 0;
    return true;
}

// Every holder and link kind a local page shows, with the files each needs.
inline bool makeKitchenSinkPage(kv::base::AppContext& app, const BuildPageShape& shape = {})
{
    using namespace kv::page;
    if (!startFixturePage(app, shape.page))
        return false;
    const QString work = app.doc.folder.path();
    Page& page = app.page;
    bool ok = true;

    // Each new object is left unselected once placed, so that the next command does not
    // write its selection frame back over the corners.
    const auto holder = [&](HolderType kind, PageCorners c) {
        AddMediaHolder(app, kind);
        const int i = page.graphicCount;
        ok = ok && page.graphic(i).holderType == kind;
        page.graphic(i).geometry.corners = c;
        page.currentGraphic = 0;
        return i;
    };
    const auto picture = [&](PageCorners c, QRgb colour) {
        const int i = LoadSubImage(app.doc, app.prompter, fixturePicture(shape.picture, colour));
        ok = ok && i > 0;
        if (i > 0)
            page.graphic(i).geometry.corners = c;
        page.currentGraphic = 0;
        return i;
    };
    const auto link = [&](int i, LinkType type, const QString& target) {
        if (i > 0) {
            page.graphic(i).link.type = type;
            page.graphic(i).link.target = target;
        }
        return i;
    };

    // Plain pictures in a grid over the lower half, some of them popup photos.
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(shape.pictures)))));
    for (int k = 0; k < shape.pictures; ++k) {
        const double x = 0.02 + 0.96 * (k % columns) / columns;
        const double y = 0.55 + 0.4 * (k / columns) / std::max(1, (shape.pictures + columns - 1) / columns);
        const int i = picture({x, y, x + 0.9 / columns, y + 0.3 / columns}, 0xFF000000 | (0x2040A0u + 0x1F3D5Bu * uint(k)));
        if (k < shape.linkedPictures) {
            const QString name = QStringLiteral("PH-%1.png").arg(k + 100);
            ok = ok && kv::pixels::SaveBitmapFile(fixturePicture(shape.picture, 0xFF884422), work + name);
            link(i, LinkType::PopupPhoto, name);
        }
    }

    // The holders. The slideshow holder is the lowest, so every link button lies above it.
    holder(HolderType::SlideshowHolder, {0.02, 0.1, 0.32, 0.5});
    holder(HolderType::PhotoHolder, {0.35, 0.1, 0.65, 0.5});
    holder(HolderType::TextHolder, {0.68, 0.1, 0.98, 0.5});
    holder(HolderType::GraphicMessageHolder, {0.35, 0.1, 0.65, 0.5});
    holder(HolderType::PdfHolder, {0.68, 0.1, 0.98, 0.5});
    holder(HolderType::VideoHolder, {0.02, 0.1, 0.32, 0.5});
    holder(HolderType::BookHolder, {0.1, 0.08, 0.9, 0.52});
    holder(HolderType::MenuPhotoHolder, {0.35, 0.1, 0.65, 0.5});
    if (!shape.linkedPage.isEmpty())
        holder(HolderType::EmbeddedPageHolder, {0.68, 0.1, 0.98, 0.5});

    // One small button per link kind along the top.
    int slot = 0;
    const auto button = [&](LinkType type, const QString& target) {
        const double x = 0.01 + 0.06 * slot++;
        return link(picture({x, 0.01, x + 0.05, 0.07}, 0xFF226644), type, target);
    };
    ok = ok && writeFixtureFile(work + "Song.wav", fixtureWav(6));
    button(LinkType::Audio, "Song.wav");
    ok = ok && writeFixtureFile(work + "text1.txt", "Anna Berg\nBorn: 3 May 1901\nSee https://example.test/anna\n");
    button(LinkType::PopupText, "text1.txt");
    ok = ok && kv::pixels::SaveBitmapFile(fixturePicture(shape.picture, 0xFF994400), work + "PH-1.png");
    ok = ok && writeFixtureFile(work + "text2.txt", "A photo's words\n");
    page.graphic(button(LinkType::PopupPhoto, "PH-1.png")).link.popupText = "text2.txt";
    ok = ok && kv::pixels::SaveBitmapFile(fixturePicture(shape.picture, 0xFF004499), work + "GM-1.png");
    button(LinkType::GraphicMessage, "GM-1.png");
    ok = ok && writeFixtureFile(work + "Menu.pdf", "%PDF-1.4\n%%EOF\n");
    button(LinkType::Pdf, "Menu.pdf");
    button(LinkType::ActionPage, "back");
    button(LinkType::SlideshowControl, "ShowSS");
    button(LinkType::SlideshowControl, "Next");
    button(LinkType::SlideshowControl, "Book Show/Hide");
    button(LinkType::Video, "https://www.youtube.com/watch?v=abc123");
    if (!shape.linkedPage.isEmpty())
        button(LinkType::EmbeddedPage, shape.linkedPage);
    button(LinkType::Menu, QString());

    // The drop-down menu with a photo item, and the banner.
    PageWebSettings& web = page.webPage;
    ok = ok && kv::pixels::SaveBitmapFile(fixturePicture(shape.picture, 0xFF449900), work + "MP-1.png");
    const struct { const char* name; int type; const char* link; } items[] = {
        {"Photo", 2, "MP-1.png"}, {"Prices", 1, "prices"}, {"Back", 1, "back"}};
    for (const auto& item : items) {
        const size_t k = size_t(++web.menuItemCount);
        web.menuItemNames[k] = item.name;
        web.menuItemTypes[k] = item.type;
        web.menuItemLinks[k] = item.link;
    }
    // Wide enough that the menu would run past the page's right edge from its button.
    web.menuWidth = "Wide";
    web.bannerText = "Welcome to the kitchen";
    web.bannerURLLink = "example.test";
    web.hasBannerURLLink = 1;
    web.internetPageTitle = "Kitchen sink";
    // Writing a PDF viewer gives it its close button for good, which lifts it above the
    // page's other popups: the state of a page built before.
    web.pdfClosingX = 1;
    page.treeTemplate.addHistoryEventsBtn = 1;

    // The slides and the book pages, under the editors' names.
    PageProjectSettings& mp = page.multiPage;
    for (int n = 1; n <= shape.slides; ++n) {
        const QString name = QStringLiteral("SSImage%1.png").arg(n);
        ok = ok && kv::pixels::SaveBitmapFile(fixturePicture(shape.picture, 0xFF000000 | uint(0x303030 * n)), work + name);
        mp.ssEditorFiles << name;
        mp.slides[size_t(n)].image = name;
    }
    mp.ssCount = shape.slides;
    mp.ssType = 1;
    mp.slideshowHolder.visible = 0;
    mp.bookPageCount = shape.bookPages;
    mp.bookVisibleAtOpen = 0;
    for (int n = 1; n <= shape.bookPages; ++n) {
        TBookPageRec& rec = mp.bookPages[size_t(n)];
        rec.BKIDStr = QString::number(1000 + n);
        rec.BKBGFileSpec = "BKBGImage-" + rec.BKIDStr + ".jpg";
        ok = ok && kv::pixels::SaveBitmapFile(fixturePicture(shape.picture, 0xFFF0E0C0), work + rec.BKBGFileSpec);
        if (n % 2 == 1)
            rec.BKPageAudioLink = "Song.wav";
    }
    page.currentGraphic = 0;
    return ok;
}

}  // namespace kv_test
