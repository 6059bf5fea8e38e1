// Filling a tree template of 64 slots (six generations) from a database of 10,000 persons,
// with a popup text for every person: the whole "Standard" click on a page that already
// holds the previous fill, which goes first. Every person of the database has both parents
// recorded, so each slot finds a record.
#include "BenchPrompter.h"
#include "base/AppContext.h"
#include "family/FamilyData.h"
#include "family/templates/TreeTemplates.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kv::platform;
using namespace kv::base;
using namespace kv::family;
using namespace kv::page;
using namespace kv::shell;

// Builds a numbered family in memory, lays out a template of slots by hand and times
// FillTreeTemplate starting from person 1. The numbering carries the whole family: relatives are
// found by doubling, halving or flipping the last bit of a person's number, so no separate table
// of relations is needed. Six generations above person 1 reach number 127 at most, far below the
// point where parents run out.
constexpr int kPersons = 10000;

QString person(int i)
{
    // Surnames repeat every 97 persons, but the given name carries the full number and keeps each
    // name unique: person 100 is "Surname3, Given100".
    return QStringLiteral("Surname%1, Given%2").arg(i % 97).arg(i);
}

// Person i has the father 2i and the mother 2i + 1, as long as they are in the database.
QStringList generatedDatabase()
{
    QStringList lines{"[index]"};
    for (int i = 1; i <= kPersons; ++i)
        lines << person(i);
    lines << "[index:end]" << "[content]";
    for (int i = 1; i <= kPersons; ++i) {
        // The birth year drops 25 years per generation, taken from the highest set bit of i:
        // person 1 gets 1990, persons 2 and 3 get 1965, person 64 gets 1840. Flipping the last bit
        // pairs 2 with 3 as spouses, and halving gives both the child 1. Parents numbered beyond
        // kPersons leave their field blank.
        lines << "[ID]" + person(i) << (i % 2 ? "Sex: Male" : "Sex: Female")
              << QStringLiteral("Born: %1").arg(1990 - 25 * (31 - __builtin_clz(unsigned(i))))
              << "Place: Town" << "Died:" << "Spouse: " + person(i ^ 1) << " Children:"
              << "  " + person(i / 2) << "Marriage Date: 1900"
              << "Father: " + (2 * i <= kPersons ? person(2 * i) : QString())
              << "Mother: " + (2 * i + 1 <= kPersons ? person(2 * i + 1) : QString()) << "NOTES"
              << "A note" << "[ID:END]" + person(i) << "";
    }
    lines << "[content:end]";
    return lines;
}

struct Fixture
{
    Fixture()
    {
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()), windows);
        AppContext& app = instance->context();
        QDir().mkpath(app.paths.tempFilesDir);
        app.page.pageWidth = 3600;
        app.page.pageHeight = 2400;
        app.view.viewImageSize = QSizeF(1800, 1200);
        app.family.DBList = generatedDatabase();
        PageTreeTemplate& t = app.page.treeTemplate;
        // Slots count from 1 and fill an 8 x 8 grid row by row, in fractions of 1. Slot 10 starts
        // at 0.125, 0.125 and ends at 0.225, 0.225; the 0.1 size within a 0.125 pitch keeps
        // neighbours apart.
        for (int j = 1; j <= kMaxTreeTemplateSlots; ++j) {
            const float x = float((j - 1) % 8) / 8.0f;
            const float y = float((j - 1) / 8) / 8.0f;
            t.autoTreeRects.X1[size_t(j)] = x;
            t.treeTemplateY1[size_t(j)] = y;
            t.treeTemplateX2[size_t(j)] = x + 0.1f;
            t.treeTemplateY2[size_t(j)] = y + 0.1f;
        }
        // The rectangles are written directly, so the counts and the flag that go with them are
        // set here too.
        t.autoTreePointCount = t.autoTreeReadCount = kMaxTreeTemplateSlots;
        t.hasAutoTreePoints = true;
    }
    AppContext& app() { return instance->context(); }

    QTemporaryDir dir;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
};

void FillSixtyFourSlotTemplate(benchmark::State& state)
{
    // Local, so each call by the library starts with a new instance, and only its first pass has
    // no earlier fill to remove.
    Fixture f;
    TemplateFillOptions options;
    options.tree.addBackHome = false;
    options.tree.currentYear = [] { return 2022; };
    int draw = 100;
    // A repeatable sequence in place of chance: 201, 302, 403 and so on, with 9089 followed by
    // 190. It runs on across passes.
    options.tree.popupNameDraw = [&draw] { return draw = draw % 9000 + 101; };
    for (auto _ : state) {
        const TreeBuildResult r = FillTreeTemplate(f.app(), person(1), options);
        // The total must be the same 66 after every pass, so leftovers of an earlier fill would
        // also fail here.
        if (r.outcome != TreeOutcome::Built || f.app().page.graphicCount != 1 + kMaxTreeTemplateSlots + 1)
            state.SkipWithError("the template was not filled");
    }
}
BENCHMARK(FillSixtyFourSlotTemplate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before QGuiApplication is constructed, which reads it to choose its platform; no
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
