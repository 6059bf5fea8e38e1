// The book editor's Show Page of a page with a 12-megapixel background turned by 90
// degrees and a 12-megapixel picture, and "Preview Book" of 65 such pages (every
// thumbnail composed and written). One thread: the picture reading and turning of the
// book code run on the calling thread.
#include "BenchPrompter.h"
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "projects/ProjectSettings.h"
#include "projects/book/BookModel.h"
#include "projects/book/BookPictures.h"
#include "projects/book/BookPreview.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;
using namespace kv::shell;

namespace {

constexpr QSizeF kArea{440, 440};

// Writes two JPEG files and gives every page of the book its own links to them, so the setup
// encodes two pictures rather than 130 while each page still has files under its own names.
struct Fixture
{
    Fixture()
    {
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()), windows);
        // Neither save() nor link() creates missing folders, so the working folder is made first.
        QDir().mkpath(app().paths.tempFilesDir);
        const QString folder = app().doc.folder.path();
        seededPhoto(4000, 3000, 12).image().save(folder + "background.jpg", "JPG", 92);
        seededPhoto(4000, 3000, 13).image().save(folder + "picture.jpg", "JPG", 92);
        PageProjectSettings& m = app().page.multiPage;
        m.bookPageCount = kMaxBookPages;
        // Book pages count from 1, so slot 0 of the array is left as it is. Page 1 gets the ID 101
        // and page 65 gets 165; both file names are built from that ID.
        for (int n = 1; n <= kMaxBookPages; ++n) {
            TBookPageRec& page = m.bookPages[size_t(n)];
            page.BKIDStr = QString::number(100 + n);
            page.BKBGFileSpec = BookBackgroundName(page.BKIDStr, ".jpg");
            page.BKimageFileSpec = BookPictureName(page.BKIDStr, ".jpg");
            page.BKBGRotation = 90;
            page.ImageX1Str = page.ImageY1Str = "0.05";
            page.ImageX2Str = page.ImageY2Str = "0.6";
            QFile::link(folder + "background.jpg", folder + page.BKBGFileSpec);
            QFile::link(folder + "picture.jpg", folder + page.BKimageFileSpec);
        }
    }
    AppContext& app() { return instance->context(); }

    // Members are destroyed in reverse order: the instance goes first, while the objects it was
    // given still exist, and the temporary folder goes last.
    QTemporaryDir dir;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
};

// Built at the first call, which comes from inside a benchmark and so after main has made the
// application object that applicationDirPath() needs.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ShowBookPage(benchmark::State& state)
{
    AppContext& app = fixture().app();
    for (auto _ : state) {
        const BookPageShown shown = ShowBookPage(app.doc, 1, kArea, kArea.toSize());
        // Without this check a page that showed nothing would be reported as a very fast one.
        if (shown.background.isEmpty() || shown.picture.isEmpty())
            state.SkipWithError("the page was not shown");
        benchmark::DoNotOptimize(shown.picture.width());
    }
}

void BM_PreviewBook(benchmark::State& state)
{
    AppContext& app = fixture().app();
    for (auto _ : state) {
        if (RenderBookThumbnails(app.doc, app.prompter, kArea.toSize()) != kMaxBookPages)
            state.SkipWithError("a thumbnail was not written");
    }
}

// Real time is used so that waiting for the disk counts. One preview iteration is the whole book,
// so its figure divided by 65 is the time for one page.
BENCHMARK(BM_ShowBookPage)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_PreviewBook)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
