// QR codes made on the machine: pictures decoded back by zbarimg, the picture's size and
// transparent edge, and the messages of the command.
#include "web/QRCode.h"

#include "support/TestApp.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv::web;

namespace {

// What zbarimg reads from the picture, or nothing.
std::optional<QString> decode(const QImage& picture)
{
    const QString zbar = QStandardPaths::findExecutable("zbarimg");
    QTemporaryDir dir;
    const QString path = dir.filePath("code.png");
    // Each failure gives nothing: no zbarimg, no picture saved, a run beyond 20 seconds or a
    // non-zero exit code.
    if (zbar.isEmpty() || !picture.save(path))
        return std::nullopt;
    QProcess p;
    p.start(zbar, {"--quiet", "--raw", path});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return std::nullopt;
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // zbarimg ends its output with a newline that is no part of the code; just one is removed.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

TEST(QRCode, PicturesDecodeBackToTheirTexts)
{
    // Without the tool decode() returns nothing and the comparisons would fail, so the test is
    // skipped instead.
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg is not installed (scripts/install-deps.sh installs zbar-tools)";
    // After a plain address come a blank and query signs, letters beyond ASCII, and 600 letters,
    // which need a much denser code.
    for (const QString& text : {QStringLiteral("https://example.test/"),
                               QStringLiteral("http://site.test/a page.html?x=1&y=2=3"),
                               QStringLiteral("https://café.test/Grüße?name=Zoë & Noël"),
                               QString(600, u'q')}) {
        SCOPED_TRACE(text.toStdString());
        const auto picture = MakeQRCodePicture(text);
        ASSERT_TRUE(picture.ok()) << picture.message().toStdString();
        EXPECT_EQ(decode(*picture), text);
    }
}

TEST(QRCode, PictureIs320SquareWithATransparentTwoPixelEdge)
{
    const auto picture = MakeQRCodePicture("https://example.test/");
    ASSERT_TRUE(picture.ok());
    const QImage& p = *picture;
    ASSERT_EQ(p.size(), QSize(320, 320));
    // Pixels 0 to 317 hold the picture, so 318 and 319 form the edge, on the right and at the
    // bottom only. Each k checks one row and one column.
    for (int k = 0; k < 320; ++k)
        for (int edge : {318, 319}) {
            ASSERT_EQ(qAlpha(p.pixel(edge, k)), 0) << "column " << edge << " row " << k;
            ASSERT_EQ(qAlpha(p.pixel(k, edge)), 0) << "row " << edge << " column " << k;
        }
    // qRgb() sets alpha to 255, so these two checks also require the corners to be opaque.
    EXPECT_EQ(p.pixel(0, 0), qRgb(255, 255, 255)) << "the quiet zone is white";
    EXPECT_EQ(p.pixel(317, 317), qRgb(255, 255, 255));
}

TEST(QRCode, TheCommandPutsThePictureOnTheClipboardOrSaysWhyNot)
{
    TestApp t;
    struct Case { const char* name; QString address; bool confirm; const char* says; bool made; };
    // 8000 characters exceed even the largest QR code, which holds 7089 digits and fewer
    // characters of other kinds.
    const Case cases[] = {
        {"empty", QString(), true, kQREmptyAddressMessage, false},
        {"too long", QString(8000, u'x'), true, kQRTooLongMessage, false},
        {"quiet", "https://example.test/q", false, nullptr, true},
        {"confirmed", "https://example.test/c", true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one desktop, so an image left by the row before could pass for this
        // row's.
        t.desktop.clipImage = QImage();
        if (c.says)
            t.prompter.expectMessage(c.says);
        else if (c.confirm)
            t.prompter.expectAlert(kQRCopiedMessage, "Information");
        EXPECT_EQ(MakeQRCodeToClipboard(t.app().desktop, t.app().prompter, c.address, c.confirm), c.made);
        // An empty QImage measures 0 x 0, so a refused address must leave the clipboard image
        // unset.
        EXPECT_EQ(t.desktop.clipImage.size(), c.made ? QSize(320, 320) : QSize(0, 0));
        EXPECT_TRUE(t.prompter.allShown());
    }
}

}  // namespace
