// contentgen: draws the factory pictures that ship in the resources folder (masks,
// textures, grids, frames, buttons, media buttons, book themes and the support pictures
// of generated pages) into the folder named on the command line. The build runs it; the
// output is the same on every run.
#include "Gen.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: contentgen <resources folder>\n");
        return 2;
    }
    gen::Output out(args.at(1));
    QElapsedTimer timer;
    timer.start();
    gen::Jobs jobs;
    gen::makeTextures(out, jobs);
    gen::makeMasks(out, jobs);
    gen::makeGrids(out, jobs);
    gen::makeFrames(out, jobs);
    gen::makeButtons(out, jobs);
    gen::makeMediaButtons(out, jobs);
    gen::makeBookThemes(out, jobs);
    gen::makeSupportPictures(out, jobs);
    gen::runParallel(jobs);
    std::printf("contentgen: %d files in %lld ms\n", out.count(), qint64(timer.elapsed()));
    return out.ok() ? 0 : 1;
}
