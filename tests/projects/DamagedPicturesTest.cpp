#include "page/PageDocument.h"
#include "support/TestApp.h"

#include "base/Alerts.h"
#include "page/HolderPictureSetup.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "projects/ProjectSettings.h"
#include "projects/book/BookModel.h"
#include "projects/book/BookPages.h"
#include "projects/book/BookPictures.h"
#include "projects/filmstrip/FilmstripSet.h"
#include "projects/holders/HolderPictures.h"
#include "projects/slideshow/SlideshowEditing.h"
#include "../page/PageTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;

namespace {

// A photograph-like JPEG (noise, so that its data runs long), whole.
QByteArray photographBytes()
{
    QImage image(600, 400, QImage::Format_RGB32);
    QRandomGenerator noise(11);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, int(noise.bounded(256))));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// A damaged photograph is refused, with the message of a picture that fails to load, by
// every command that adds pictures, and nothing is added in its place.
TEST(DamagedPictures, EveryPathThatAddsPicturesRefusesThem)
{
    const QByteArray whole = photographBytes();
    ASSERT_GT(whole.size(), 30000);
    QByteArray corrupt = whole;
    const qsizetype scan = whole.lastIndexOf(QByteArray("\xFF\xDA", 2));
    for (qsizetype i = scan + 2000; i < scan + 2100; ++i)
        corrupt[i] = char(0xFF);
    const struct { const char* name; QByteArray bytes; } files[] = {
        {"cut-off.jpg", whole.left(20000)},
        {"corrupt.jpg", corrupt},
    };

    struct Path
    {
        const char* name;
        // Adds the file; returns whether anything was added, and the message expected.
        std::function<bool(TestApp&, const QString&)> add;
        std::function<QString(const QString&)> message;
    };
    const Path paths[] = {
        {"Add",
         [](TestApp& t, const QString& f) { return AddPictureFiles(t.app().doc, t.app().prompter, t.app().settings, {f}) > 0 || t.app().page.graphicCount > 0; },
         [](const QString& f) { return MessageNaming(kImageLoadFailedMessage, QDir::toNativeSeparators(f)); }},
        {"slideshow",
         [](TestApp& t, const QString& f) { return AddSlideFiles(t.app(), {f}) > 0 || t.app().page.multiPage.ssEditCount > 0; },
         [](const QString& f) { return QString(kSlideLoadFailedMessage) + f; }},
        {"filmstrip",
         [](TestApp& t,
            const QString& f) { return AddFilmstripPicture(t.app().projects.filmstrip, t.app().doc.folder,
                                                           t.app().prompter,
                                                               f) > 0 || t.app().projects.filmstrip.count() > 0; },
         [](const QString& f) { return QString(kFilmstripLoadFailedMessage) + f; }},
        {"book",
         [](TestApp& t, const QString& f) {
             EXPECT_GT(AddNewBookPage(t.app().doc, t.app().projects, t.app().prompter, QSizeF(440, 440), -1, true),
                       0);
             return AddBookPicture(t.app().doc, t.app().projects, t.app().prompter, f,
                                   QSizeF(440, 440)).has_value() ||
                    !t.app().page.multiPage.bookPages[1].BKimageFileSpec.isEmpty();
         },
         [](const QString& f) { return MessageNaming(kBookFileErrorMessage, f); }},
        {"holder",
         [](TestApp& t, const QString& f) {
             FillWithObjects(t.app().page, 1);
             HolderPictureSetup s;
             s.mode = HolderMode::PopupPhoto;
             s.target = 1;
             s.box = HolderBoxSize(4.0 / 3.0);
             HolderEditor e = OpenHolderEditor(s);
             return LoadHolderPicture(t.app().doc, t.app().projects, t.app().prompter, e,
                                      f).outcome == HolderLoad::Stored;
         },
         [](const QString& f) { return QString(kHolderLoadErrorMessage) + f; }},
    };
    for (const auto& file : files) {
        for (const Path& p : paths) {
            SCOPED_TRACE(std::string(p.name) + " " + file.name);
            TestApp t;
            t.app().page.pageWidth = 1200;
            t.app().page.pageHeight = 800;
            ASSERT_TRUE(t.app().doc.folder.ensureExists());
            const QString path = t.root() + "/" + file.name;
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.bytes);
            out.close();
            const QString message = p.message(path);
            if (message.startsWith(QLatin1String(kImageLoadFailedMessage)) ||
                message.startsWith(QLatin1String(kBookFileErrorMessage)))
                t.prompter.expectAlert(message, "Error Alert");
            else
                t.prompter.expectMessage(message);
            EXPECT_FALSE(p.add(t, path));
            EXPECT_TRUE(t.prompter.allShown());
        }
    }
}

}  // namespace
