// Packing and unpacking a page file of 150 pictures (150 files of 2 MiB of random bytes,
// about 300 MiB), beside `cp` of the same files into a fresh folder. Each run times whole
// operations of the same data, so the ratios compare like with like.
#include "page/WorkingFolder.h"
#include "pagefile/PageContainer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kv::page;
using namespace kv::pagefile;

namespace {

constexpr int kPictures = 150;
// Keep this a multiple of four: the fill below writes whole 32-bit words, here 2097152 / 4 =
// 524288, and the buffer starts uninitialized.
constexpr qint64 kPictureBytes = 2 * 1024 * 1024;

struct PageData
{
    // Declared before `source` and `packed`, whose initializers call it; members are built in
    // declaration order.
    QTemporaryDir root;
    QString source = root.filePath("source");
    QStringList files;
    QString packed = root.filePath("page.kvp");

    PageData()
    {
        QDir().mkpath(source);
        // The fixed seed gives the same bytes on every run.
        QRandomGenerator random(7);
        QByteArray bytes(kPictureBytes, Qt::Uninitialized);
        for (int i = 1; i <= kPictures; ++i) {
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()),
                             bytes.size() / qsizetype(sizeof(quint32)));
            const QString path = source + QString("/imgJPG_%1.png").arg(i);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            files << path;
        }
        // Packed here once, so the unpack benchmark has its input even when a filter leaves the
        // pack benchmark out.
        PackFiles(files, packed);
    }
    // An empty folder for the next copy.
    QString freshFolder(const char* name)
    {
        const QString folder = root.filePath(QLatin1String(name));
        // Deletes whatever the name refers to under the root, so never pass "source".
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }
};

PageData& data()
{
    // Built on the first call, which each benchmark makes before its loop, so writing the files is
    // not timed.
    static PageData d;
    return d;
}

void report(benchmark::State& state)
{
    // Five iterations count 5 x 150 x 2097152 = 1572864000 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * kPictures * kPictureBytes);
}

void BM_CopyWithCp(benchmark::State& state)
{
    PageData& d = data();
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = d.freshFolder("cp");
        state.ResumeTiming();
        // The list is copied because `<<` appends the target, and `d.files` is shared with the
        // pack benchmark. The time includes starting the process and waiting for it.
        if (QProcess::execute(QStringLiteral("cp"), QStringList(d.files) << target) != 0)
            state.SkipWithError("cp failed");
    }
    report(state);
}

void BM_PackPageFile(benchmark::State& state)
{
    PageData& d = data();
    const QString target = d.root.filePath("packed-again.kvp");
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass creates the file anew.
        QFile::remove(target);
        state.ResumeTiming();
        if (!PackFiles(d.files, target))
            state.SkipWithError("pack failed");
    }
    report(state);
}

void BM_UnpackPageFile(benchmark::State& state)
{
    PageData& d = data();
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = d.freshFolder("unpacked");
        state.ResumeTiming();
        // Reading the contents is timed too, since extraction needs them.
        const PageFileContents contents = ReadPageFileContents(d.packed);
        if (contents.kind != PageFileContents::Kind::Valid
            || !ExtractPageFile(d.packed, contents, WorkingFolder(target)))
            state.SkipWithError("unpack failed");
    }
    report(state);
}

// Wall-clock time is needed here because `cp` works in a child process, whose CPU time this
// process's own does not include.
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PackPageFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_UnpackPageFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
