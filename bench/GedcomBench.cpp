// GEDCOM import of a generated file: persons with name, sex, birth and death facts, a
// source page link on some, families of two partners with a marriage, about two and a half
// children per family, and notes. Sizes 10,000 and 100,000 persons (with 0.4 families per
// person) run side by side, so the report shows whether the time grows linearly; the whole
// conversion (decoding, parsing, linking, writing the database file) runs on one thread,
// with the memory it adds. Beside them, one family of 25,000 children.
#include "BenchMemory.h"
#include "family/GedcomImport.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QHash>
#include <QIODevice>

using namespace kv::family;

namespace {

QByteArray generatedGedcom(int persons)
{
    const int families = persons * 2 / 5;
    static const char* const kSurnames[] = {"Smith", "Brown", "Walsh", "Kelly", "Reed",
                                            "Moss",  "Hill",  "Stone", "Fox",   "Lee"};
    QByteArray out;
    out.reserve(qsizetype(persons) * 220);
    out += "0 HEAD\n1 SOUR Bench\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n";
    for (int i = 1; i <= persons; ++i) {
        const bool male = i % 2 == 1;
        out += "0 @I" + QByteArray::number(i) + "@ INDI\n";
        out += "1 NAME Given" + QByteArray::number(i % 5000) + " /" + kSurnames[i % 10]
               + QByteArray::number(i / 5000) + "/\n";
        out += male ? "1 SEX M\n" : "1 SEX F\n";
        out += "1 BIRT\n2 DATE " + QByteArray::number(1700 + i % 300) + "\n2 PLAC Town "
               + QByteArray::number(i % 977) + "\n";
        if (i % 3 == 0)
            out += "1 DEAT\n2 DATE " + QByteArray::number(1760 + i % 300) + "\n2 PLAC City\n";
        // Partners: persons 1 .. 2 x families, two per family.
        if (i <= 2 * families)
            out += "1 FAMS @F" + QByteArray::number((i + 1) / 2) + "@\n";
        // Parents: every person but the first generation's, about 2.5 to a family.
        if (i > persons / 10)
            out += "1 FAMC @F" + QByteArray::number(1 + (i * 7) % families) + "@\n";
        if (i % 10 == 0)
            out += "1 NOTE @N" + QByteArray::number(i) + "@\n";
        if (i % 7 == 0)
            out += "1 BIRT\n2 SOUR @S1@\n3 PAGE Register, http://example.org/r/"
                   + QByteArray::number(i) + "\n";
    }
    for (int f = 1; f <= families; ++f) {
        out += "0 @F" + QByteArray::number(f) + "@ FAM\n1 HUSB @I" + QByteArray::number(2 * f - 1)
               + "@\n1 WIFE @I" + QByteArray::number(2 * f) + "@\n1 MARR\n2 DATE "
               + QByteArray::number(1720 + f % 300) + "\n2 PLAC Church\n";
    }
    for (int i = 10; i <= persons; i += 10)
        out += "0 @N" + QByteArray::number(i) + "@ NOTE A note on person " + QByteArray::number(i)
               + "\n1 CONC  that goes on\n1 CONT and on.\n";
    out += "0 @S1@ SOUR\n1 TITL Register\n0 TRLR\n";
    return out;
}

const QByteArray& gedcomOf(int persons)
{
    static QHash<int, QByteArray> files;
    auto it = files.find(persons);
    if (it == files.end())
        it = files.insert(persons, generatedGedcom(persons));
    return it.value();
}

// Discards what is written, counting the bytes.
class NullDevice : public QIODevice
{
public:
    NullDevice() { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        written += size;
        return size;
    }
};

// The whole conversion, its database written to a device that discards it.
void BM_GedcomImport(benchmark::State& state)
{
    const int persons = int(state.range(0));
    const QByteArray& file = gedcomOf(persons);
    int imported = 0;
    PeakMeter meter;
    for (auto _ : state) {
        NullDevice out;
        meter.start();
        const GedcomImportResult r = WriteGedcomDatabase(file, out);
        meter.stop();
        imported = r.persons;
        benchmark::DoNotOptimize(out.written);
    }
    if (imported != persons)
        state.SkipWithError("not every person was imported");
    state.counters["persons"] = persons;
    state.counters["MB"] = double(file.size()) / 1e6;
    state.counters["us/person"] = benchmark::Counter(
        persons, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak MiB"] = double(meter.peak) / (1 << 20);
    state.counters["peak/file"] = double(meter.peak) / double(file.size());
}

// One family of `children` children (a damaged or generated file): each child's sibling
// list is cut at the import's limit, so the database stays linear in the file.
void BM_GedcomLargeFamily(benchmark::State& state)
{
    const int children = int(state.range(0));
    QByteArray file = "0 HEAD\n1 CHAR UTF-8\n0 @F@ INDI\n1 NAME Pa /Big/\n1 SEX M\n1 FAMS @F1@\n"
                      "0 @M@ INDI\n1 NAME Ma /Big/\n1 SEX F\n1 FAMS @F1@\n";
    for (int i = 1; i <= children; ++i)
        file += "0 @C" + QByteArray::number(i) + "@ INDI\n1 NAME Kid" + QByteArray::number(i)
                + " /Big/\n1 FAMC @F1@\n";
    file += "0 @F1@ FAM\n1 HUSB @F@\n1 WIFE @M@\n0 TRLR\n";
    PeakMeter meter;
    GedcomImportResult r;
    qint64 written = 0;
    for (auto _ : state) {
        NullDevice out;
        meter.start();
        r = WriteGedcomDatabase(file, out);
        meter.stop();
        written = out.written;
    }
    state.counters["shortened"] = r.siblingListsShortened;
    state.counters["DB MB"] = double(written) / 1e6;
    state.counters["peak MiB"] = double(meter.peak) / (1 << 20);
}

}  // namespace

BENCHMARK(BM_GedcomImport)
    ->ArgName("persons")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GedcomLargeFamily)
    ->ArgName("children")
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_MAIN();
