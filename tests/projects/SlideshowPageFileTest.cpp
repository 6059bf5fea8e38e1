/*
 * Composes a page's slideshow into page file lines, reads the lines into a fresh page and compares
 * the settings. The first test makes the full round trip with real picture files in a temporary
 * folder, because composing looks at which pictures exist. The second feeds single hand-written
 * lines to the reader under two locales. Both go through readBack, so the reader starts from reset
 * settings.
 */
#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "pagefile/CompositeFile.h"
#include "pagefile/PageReset.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kv::page;
using namespace kv::pagefile;

namespace {

// The reset comes before the read, so a key absent from the lines leaves its reset value. A
// stopped read is reported with its line number but is not fatal, and the page is still returned
// for the caller's own checks.
std::unique_ptr<Page> readBack(const QStringList& lines)
{
    auto page = std::make_unique<Page>();
    ResetPageSettings(*page);
    const CompositeReadOutcome outcome = ReadCompositeText(*page, lines);
    EXPECT_FALSE(outcome.stopped) << outcome.stoppedAtLine;
    return page;
}

// Three slides with captions of their own, the middle one's picture deleted, on a page
// whose slideshow holder is gone: the show keys stay out, the slide keys of the two
// pictures that exist go in, and reading them back numbers the slides 1 and 2, each with
// its own captions.
TEST(SlideshowPageFile, SlidesWithoutTheirPictureOrHolder)
{
    QTemporaryDir dir;
    const WorkingFolder folder(dir.path());
    auto page = std::make_unique<Page>();
    PageProjectSettings& m = page->multiPage;
    // Slides are kept from index 1. Slide 3 gets SSImage203.png, "upper 3", colour 3 + 4 = 7 and
    // the pano mark, values that identify it after it moves.
    for (int k = 1; k <= 3; ++k) {
        m.slides[size_t(k)].image = QString("SSImage%1.png").arg(200 + k);
        m.slides[size_t(k)].captionUpper = QString("upper %1").arg(k);
        m.slides[size_t(k)].captionColor = k + 4;
        m.slides[size_t(k)].isPano = k == 3 ? 1 : 0;
        // Opening for writing is enough to create an empty file; SSImage202.png is never made,
        // which stands for the deleted picture.
        if (k != 2)
            QFile(folder.path() + m.slides[size_t(k)].image).open(QIODevice::WriteOnly);
    }
    m.ssCount = m.ssEditCount = 3;
    page->holderPresentFlags.slideshowHolder = false;

    const QStringList lines = ComposeCompositeFile(*page, folder).lines;
    // The written count stays 3 although two SSImage lines follow, yet reading gives 2, so the
    // count read back follows the slides found.
    EXPECT_TRUE(lines.contains("SSCount=3"));
    for (const char* key : {"HASSLIDESHOW=", "SSType=", "SSDuration=", "SSFillColor=", "SSExt="})
        EXPECT_FALSE(lines.filter(QRegularExpression(QString("^") + key)).size()) << key;
    EXPECT_EQ(lines.filter(QRegularExpression("^SSImage=")).size(), 2);

    const auto back = readBack(lines);
    const PageProjectSettings& r = back->multiPage;
    EXPECT_EQ(r.ssCount, 2);
    EXPECT_EQ(r.ssEditCount, 2);
    EXPECT_EQ(r.ssEditorFiles, QStringList({"SSImage201.png", "SSImage203.png"}));
    // Old slide 3 now sits at index 2 with all its own values, and index 3 is empty.
    EXPECT_EQ(r.slides[2].captionUpper, "upper 3");
    EXPECT_EQ(r.slides[2].captionColor, 7);
    EXPECT_EQ(r.slides[2].isPano, 1);
    EXPECT_TRUE(r.slides[3].image.isEmpty());
}

struct ValueCase
{
    const char* line;
    std::function<void(const PageProjectSettings&)> check;
};

TEST(SlideshowPageFile, ValuesAsTheReaderTakesThem)
{
    // A decimal comma and a decimal point are both accepted, blanks around "true" are ignored, "1"
    // does not switch LOOPSS on, and the fill colour needs the full unsigned 32-bit range.
    const ValueCase cases[] = {
        {"SSDuration=2,5", [](const PageProjectSettings& m) { EXPECT_EQ(m.ssDuration, 2.5f); }},
        {"SSTransition=0.25", [](const PageProjectSettings& m) { EXPECT_EQ(m.ssTransition, 0.25f); }},
        {"CAROUSELSTYLESS= true ", [](const PageProjectSettings& m) { EXPECT_TRUE(m.carouselStyleSS); }},
        {"LOOPSS=1", [](const PageProjectSettings& m) { EXPECT_FALSE(m.loopSS); }},
        {"SSFillColor=4294967295", [](const PageProjectSettings& m) { EXPECT_EQ(m.slideshowHolder.fillColor, 0xFFFFFFFFu); }},
    };
    // German writes decimals with a comma and C with a point; both spellings must read alike under
    // either default.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const ValueCase& c : cases) {
            SCOPED_TRACE(c.line);
            // The temporary page lives until the end of this statement, so the settings reference
            // stays valid during the check.
            c.check(readBack(QString(c.line).split('\n'))->multiPage);
        }
    }
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

}  // namespace
